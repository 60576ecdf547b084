// Rows loaded with many styled empty cells keep only their cells with content and share the rest; every
// read, write and structure change must see them exactly as rows that store every cell.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded::model {
namespace {

Cell styled(std::uint32_t style) {
    Cell cell;
    cell.style = style;
    return cell;
}

Cell number(double value, std::uint32_t style = 0) {
    Cell cell = styled(style);
    cell.kind = CellKind::Number;
    cell.number = value;
    return cell;
}

// Voucher-like rows (a date, texts, one amount, many styled empty columns), a row without empty cells, a
// row wider than a pattern covers, and a row of styled empty cells only.
std::vector<std::pair<int, std::vector<Cell>>> sampleRows() {
    std::vector<std::pair<int, std::vector<Cell>>> rows;
    for (int row = 1; row <= 4; ++row) {
        std::vector<Cell> cells;
        cells.push_back(number(45000 + row, 17));
        for (int i = 0; i < 4; ++i)
            cells.push_back(i == row % 4 ? styled(18) : number(row * 10 + i, 18));
        for (int i = 0; i < 12; ++i)
            cells.push_back(i == row ? number(row * 1.5, 19) : styled(i < 6 ? 19 : 20));
        rows.emplace_back(row, std::move(cells));
    }
    rows.emplace_back(5, std::vector<Cell>{number(1, 3), number(2, 3), number(3, 3)});
    std::vector<Cell> wide(70, styled(21));
    wide[40] = number(40, 21);
    rows.emplace_back(6, std::move(wide));
    rows.emplace_back(7, std::vector<Cell>(10, styled(22)));
    return rows;
}

// Rows as the loader stores them, from column 2 on.
Sheet loadedSheet() {
    Sheet sheet("loaded");
    for (const auto& [row, cells] : sampleRows())
        sheet.setRowCells(row, 2, cells);
    return sheet;
}

// The same rows written cell by cell, which stores every cell.
Sheet writtenSheet() {
    Sheet sheet("written");
    for (const auto& [row, cells] : sampleRows())
        for (std::size_t i = 0; i < cells.size(); ++i)
            sheet.cellForWrite(row, 2 + static_cast<int>(i)) = cells[i];
    return sheet;
}

std::string describe(const Cell& cell) {
    std::ostringstream out;
    out << static_cast<int>(cell.kind) << '/' << cell.style << '/' << cell.hasFormula << '/';
    if (cell.kind == CellKind::Number)
        out << cell.number;
    return out.str();
}

// Everything a reader can see of the sheet, by every way of reading it.
std::string contents(const Sheet& sheet) {
    std::ostringstream out;
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        out << row << ':';
        sheet.forEachCellInRow(row, [&](int column, const Cell& cell) {
            out << ' ' << column << '=' << describe(cell);
            const Cell* same = sheet.cell(row, column);
            if (!same || describe(*same) != describe(cell))
                out << "(cell() differs)";
        });
        out << '\n';
    }
    const UsedRange used = sheet.usedRange();
    out << "used " << used.firstRow << ',' << used.firstColumn << ':' << used.lastRow << ','
        << used.lastColumn << " last " << sheet.lastRowWithContent() << " formulas " << sheet.formulaCount();
    return out.str();
}

struct Change {
    const char* name;
    std::function<void(Sheet&)> apply;
};

TEST(RowPatterns, RowsKeptAgainstAPatternReadAndChangeAsRowsThatStoreEveryCell) {
    const std::vector<Change> changes = {
        {"nothing", [](Sheet&) {}},
        {"value into a styled empty cell",
         [](Sheet& s) {
             Cell& cell = s.cellForWrite(2, 4);
             cell.kind = CellKind::Number;
             cell.number = 9;
         }},
        {"restyle a cell with content", [](Sheet& s) { s.cellForWrite(1, 2).style = 7; }},
        {"write left and right of a row",
         [](Sheet& s) {
             s.cellForWrite(3, 1) = number(1);
             s.cellForWrite(3, 30) = number(30);
         }},
        {"erase a styled empty cell", [](Sheet& s) { s.eraseCell(3, 10); }},
        {"erase the first cell", [](Sheet& s) { s.eraseCell(4, 2); }},
        {"clear a cell with content", [](Sheet& s) { s.clearContents(1, 3); }},
        {"formula in a styled empty cell, then in a cell with content, one removed",
         [](Sheet& s) {
             s.setFormula(2, 10, {"1+1", {}});
             s.setFormula(1, 2, {"A1", {}});
             s.removeFormula(1, 2);
         }},
        {"columns inserted inside the rows", [](Sheet& s) { s.insertColumns(5, 3); }},
        {"columns inserted before the rows", [](Sheet& s) { s.insertColumns(1, 2); }},
        {"columns inserted near the last column", [](Sheet& s) { s.insertColumns(1, kMaxColumns - 10); }},
        {"columns removed inside the rows", [](Sheet& s) { s.removeColumns(4, 5); }},
        {"columns removed before the rows", [](Sheet& s) { s.removeColumns(1, 1); }},
        {"rows inserted and removed",
         [](Sheet& s) {
             s.insertRows(2, 2);
             s.removeRows(1, 1);
         }},
        {"rows set again over loaded rows",
         [](Sheet& s) {
             s.setRowCells(1, 3, std::vector<Cell>{number(5), styled(4), Cell{}});
         }},
        {"a copy written, the source kept",
         [](Sheet& s) {
             Sheet copy(s);
             copy.cellForWrite(2, 8) = number(8);
             copy.eraseCell(1, 2);
             s = copy;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Sheet loaded = loadedSheet();
        Sheet written = writtenSheet();
        change.apply(loaded);
        change.apply(written);
        EXPECT_EQ(contents(loaded), contents(written));
    }
}

TEST(RowPatterns, ACellReadStaysValidWhileOtherRowsAreWritten) {
    Sheet sheet = loadedSheet();
    const Cell* empty = sheet.cell(1, 14);
    const Cell* valued = sheet.cell(1, 2);
    ASSERT_TRUE(empty && valued);
    for (int row = 2; row <= 4; ++row)
        for (int column = 2; column <= 18; ++column)
            sheet.cellForWrite(row, column) = number(row * column, 30);
    sheet.insertRows(1, 5);
    EXPECT_EQ(describe(*empty), describe(styled(20)));
    EXPECT_EQ(describe(*valued), describe(number(45001, 17)));
}

// A sheet whose rows moved into another takes rows anew; the other keeps what it was given.
TEST(RowPatterns, ASheetMovedFromTakesRowsAgain) {
    Sheet from = loadedSheet();
    const std::string expected = contents(from);
    Sheet to(std::move(from));
    for (const auto& [row, cells] : sampleRows())
        from.setRowCells(row, 2, cells);
    EXPECT_EQ(contents(from), expected);
    EXPECT_EQ(contents(to), expected);
}

}  // namespace
}  // namespace embedded::model
