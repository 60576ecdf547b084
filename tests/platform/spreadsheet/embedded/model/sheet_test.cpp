// The sheet's row storage: whole rows stored at once merge with what a row already holds.
#include <gtest/gtest.h>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::model {
namespace {

Cell number(double value) {
    Cell cell;
    cell.kind = CellKind::Number;
    cell.number = value;
    return cell;
}

TEST(Sheet, SetRowCellsStoresAWholeRow) {
    Sheet sheet("S");
    const std::vector<Cell> cells = {number(1), Cell{}, number(3)};
    sheet.setRowCells(3, 2, cells);
    ASSERT_NE(sheet.cell(3, 2), nullptr);
    EXPECT_EQ(sheet.cell(3, 2)->number, 1);
    EXPECT_TRUE(sheet.cell(3, 3)->isBlank());
    EXPECT_EQ(sheet.cell(3, 4)->number, 3);
    EXPECT_EQ(sheet.cell(3, 1), nullptr);
    EXPECT_EQ(sheet.rowCount(), 3);
    const UsedRange used = sheet.usedRange();
    EXPECT_EQ(used.firstColumn, 2);
    EXPECT_EQ(used.lastColumn, 4);
}

TEST(Sheet, SetRowCellsMergesIntoARowThatHoldsCells) {
    Sheet sheet("S");
    sheet.cellForWrite(1, 5) = number(5);
    sheet.setFormula(1, 5, {"1+4", {}});
    const std::vector<Cell> cells = {number(1), Cell{}, number(3)};
    sheet.setRowCells(1, 1, cells);
    EXPECT_EQ(sheet.cell(1, 1)->number, 1);
    EXPECT_EQ(sheet.cell(1, 3)->number, 3);
    EXPECT_EQ(sheet.cell(1, 5)->number, 5);
    EXPECT_TRUE(sheet.cell(1, 5)->hasFormula);
    ASSERT_NE(sheet.formula(1, 5), nullptr);
}

// Rows grow and shrink at both ends; a copy keeps its cells after the original is gone.
TEST(Sheet, RowsGrowShrinkAndCopyIndependently) {
    auto sheet = std::make_unique<Sheet>("S");
    for (int column = 10; column >= 1; --column)
        sheet->cellForWrite(2, column) = number(column);
    for (int column = 11; column <= 40; ++column)
        sheet->cellForWrite(2, column) = number(column);
    sheet->eraseCell(2, 1);
    sheet->eraseCell(2, 40);
    for (int column = 2; column <= 39; ++column)
        EXPECT_EQ(sheet->cell(2, column)->number, column);
    EXPECT_EQ(sheet->cell(2, 1), nullptr);
    EXPECT_EQ(sheet->cell(2, 40), nullptr);
    for (int row = 1; row <= 3000; ++row)
        sheet->cellForWrite(row, 5).style = 1;

    Sheet copy(*sheet);
    Sheet assigned("T");
    assigned = *sheet;
    sheet.reset();
    for (const Sheet* s : {&copy, &assigned}) {
        EXPECT_EQ(s->cell(2, 20)->number, 20);
        EXPECT_EQ(s->cell(3000, 5)->style, 1u);
        EXPECT_EQ(s->usedRange().lastRow, 3000);
    }
}

TEST(StringPool, AppendKeepsTheFilesDuplicatesAndInternFindsTheFirst) {
    StringPool pool;
    EXPECT_EQ(pool.append("借"), 0u);
    EXPECT_EQ(pool.append("借"), 1u);
    EXPECT_EQ(pool.intern("借"), 0u);
    EXPECT_EQ(pool.intern("贷"), 2u);
    EXPECT_EQ(pool.at(1), "借");
}

}  // namespace
}  // namespace embedded::model
