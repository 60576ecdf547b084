// Inserting and deleting rows and columns, and row and column settings, behave as in the spreadsheet.

#include "backends.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::SpreadsheetError;

struct ShiftCase {
    const char* sheet;  // where the formula stands
    const char* cell;
    const char* formula;
    const char* expectedCell;  // where it stands afterwards
    const char* expected;
};

void checkCases(spreadsheet::Workbook& book, const std::vector<ShiftCase>& cases) {
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + "!" + c.cell + " " + c.formula);
        EXPECT_EQ(book.sheetNamed(c.sheet).range(c.expectedCell).formula(), c.expected);
    }
}

void writeCases(spreadsheet::Workbook& book, const std::vector<ShiftCase>& cases) {
    for (const ShiftCase& c : cases)
        book.sheetNamed(c.sheet).range(c.cell).setFormula(c.formula);
}

TEST_P(SpreadsheetContract, InsertedRowsShiftFormulasOnEverySheet) {
    useSheets({"账页", "汇总"});
    const std::vector<ShiftCase> cases = {
        {"账页", "C1", "=A1+A5", "C1", "=A1+A7"},
        {"账页", "D1", "=SUM(A2:A4)", "D1", "=SUM(A2:A6)"},  // spans the insertion: grows
        {"账页", "E1", "=SUM(A3:A4)", "E1", "=SUM(A5:A6)"},  // starts at it: moves
        {"账页", "F1", "=$A$3*A$3", "F1", "=$A$5*A$5"},
        {"账页", "G1", "=SUM(A1:A2)", "G1", "=SUM(A1:A2)"},  // ends just above: stays
        {"账页", "H1", "=SUM(B:B)+SUM(3:4)", "H1", "=SUM(B:B)+SUM(5:6)"},
        {"账页", "C5", "=A4", "C7", "=A6"},  // the formula's own cell moves too
        {"账页", "C6", "=汇总!A5", "C8", "=汇总!A5"},
        {"汇总", "A1", "=账页!A5*2+A5", "A1", "=账页!A7*2+A5"},
        {"汇总", "A2", "=SUM('账页'!A1:A3)", "A2", "=SUM('账页'!A1:A5)"},
        {"汇总", "A3", "=\"账页!A5\"", "A3", "=\"账页!A5\""},
    };
    writeCases(*book, cases);
    book->sheetNamed("账页").structure().insertRows(3, 2);
    checkCases(*book, cases);
}

TEST_P(SpreadsheetContract, DeletedRowsBreakReferencesIntoThem) {
    useSheets({"账页", "汇总"});
    const std::vector<ShiftCase> cases = {
        {"账页", "C1", "=A3", "C1", "=#REF!"},
        {"账页", "D1", "=SUM(A2:A6)", "D1", "=SUM(A2:A4)"},  // loses two rows: shrinks
        {"账页", "E1", "=SUM(A3:A4)", "E1", "=SUM(#REF!)"},
        {"账页", "F1", "=SUM(A4:A8)", "F1", "=SUM(A3:A6)"},  // starts inside: from the first row after
        {"账页", "G1", "=A10+$A$2", "G1", "=A8+$A$2"},
        {"账页", "C9", "=A9", "C7", "=A7"},
        {"汇总", "A1", "=账页!A4+1", "A1", "=账页!#REF!+1"},
        {"汇总", "A2", "=账页!A5", "A2", "=账页!A3"},
    };
    writeCases(*book, cases);
    book->sheetNamed("账页").structure().deleteRows(3, 2);
    checkCases(*book, cases);
    // A formula standing in a deleted row goes with its row.
    book->sheetNamed("账页").range("B3").setFormula("=1+1");
    book->sheetNamed("账页").structure().deleteRows(3, 1);
    EXPECT_FALSE(book->sheetNamed("账页").range("B3").hasFormula());
}

TEST_P(SpreadsheetContract, ColumnsShiftFormulasAndValues) {
    sheet->setName("账页");
    sheet->range("A1").setValue(1.0);
    sheet->range("B1").setValue(2.0);
    sheet->range("C1").setValue(4.0);
    sheet->range("A2").setFormula("=A1+B1+C1");
    sheet->range("B2").setFormula("=SUM(A1:C1)");
    sheet->range("C2").setFormula("=$B$1");
    sheet->structure().insertColumns(2, 1);
    EXPECT_EQ(sheet->range("A2").formula(), "=A1+C1+D1");
    EXPECT_EQ(sheet->range("C2").formula(), "=SUM(A1:D1)");
    EXPECT_EQ(sheet->range("D2").formula(), "=$C$1");
    EXPECT_EQ(sheet->range("C1").value().toNumber(), 2.0);
    EXPECT_EQ(sheet->range("A2").value().toNumber(), 7.0);

    sheet->range("E3").setFormula("=B1+C1");
    sheet->structure().deleteColumns(1, 2);  // A and the inserted B
    EXPECT_EQ(sheet->range("A2").formula(), "=SUM(A1:B1)");
    EXPECT_EQ(sheet->range("B2").formula(), "=$A$1");
    EXPECT_EQ(sheet->range("C3").formula(), "=#REF!+A1");
    EXPECT_EQ(sheet->range("A1").value().toNumber(), 2.0);
    EXPECT_EQ(sheet->range("A2").value().toNumber(), 6.0);
    EXPECT_EQ(sheet->range("B2").value().toNumber(), 2.0);
}

// New columns look like the column on their left, as new rows look like the row above; their cells stay
// empty.
TEST_P(SpreadsheetContract, InsertedColumnsTakeTheFormatsOfTheColumnOnTheirLeft) {
    spreadsheet::FormatChange yellow;
    yellow.fillColor = spreadsheet::Color::fromRgb(0xFFFF00);
    yellow.numberFormat = QStringLiteral("0.00");
    sheet->formatting().applyFormat({1, 2, 4, 2}, yellow);  // B1:B4
    sheet->range("B2").setValue(5);
    sheet->structure().setColumnWidth(2, 2, 20);
    sheet->structure().insertColumns(3, 2);
    for (const int column : {3, 4}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(sheet->formatting().format({2, column}).fillColor, yellow.fillColor);
        EXPECT_EQ(sheet->formatting().format({4, column}).numberFormat, QStringLiteral("0.00"));
        EXPECT_NEAR(sheet->structure().columnWidth(column), 20, 0.2);
        EXPECT_TRUE(sheet->cell(2, column).value().isEmpty());
    }
    EXPECT_FALSE(sheet->formatting().format({2, 5}).fillColor.has_value())
        << "the next column is not touched";
}

TEST_P(SpreadsheetContract, InsertedRowsMoveValuesAndRecalculate) {
    sheet->range("A1").setValue(1.0);
    sheet->range("A2").setValue(2.0);
    sheet->range("A3").setFormula("=SUM(A1:A2)");
    sheet->structure().insertRows(2, 1);
    sheet->range("A2").setValue(10.0);
    EXPECT_EQ(sheet->range("A3").value().toNumber(), 2.0);
    EXPECT_EQ(sheet->range("A4").formula(), "=SUM(A1:A3)");
    EXPECT_EQ(sheet->range("A4").value().toNumber(), 13.0);
}

TEST_P(SpreadsheetContract, NamesFollowInsertedAndDeletedRows) {
    useSheets({"账页", "汇总"});
    book->addName("本期", "=账页!$A$2:$C$6");
    book->addName("单元", "=账页!$B$4");
    book->addName("别处", "=汇总!$A$4");
    spreadsheet::SheetStructure& rows = book->sheetNamed("账页").structure();
    rows.insertRows(4, 3);
    EXPECT_EQ(book->findName("本期")->refersTo, "=账页!$A$2:$C$9");
    EXPECT_EQ(book->findName("单元")->refersTo, "=账页!$B$7");
    EXPECT_EQ(book->findName("别处")->refersTo, "=汇总!$A$4");
    rows.deleteRows(7, 1);
    EXPECT_EQ(book->findName("本期")->refersTo, "=账页!$A$2:$C$8");
    EXPECT_EQ(book->findName("单元")->refersTo, "=账页!#REF!");
}

TEST_P(SpreadsheetContract, StructureRefusesPositionsOffTheSheet) {
    spreadsheet::SheetStructure& structure = sheet->structure();
    EXPECT_THROW(structure.insertRows(0, 1), SpreadsheetError);
    EXPECT_THROW(structure.insertRows(1, 0), SpreadsheetError);
    EXPECT_THROW(structure.deleteRows(spreadsheet::kMaxRows, 2), SpreadsheetError);
    EXPECT_THROW(structure.insertColumns(spreadsheet::kMaxColumns + 1, 1), SpreadsheetError);
    EXPECT_THROW(structure.setRowHeight(1, 1, 410), SpreadsheetError);
    EXPECT_THROW(structure.setColumnWidth(1, 1, -1), SpreadsheetError);
    // Content in the last row cannot be pushed off the sheet.
    sheet->cell(spreadsheet::kMaxRows, 1).setValue(1.0);
    EXPECT_THROW(structure.insertRows(1, 1), SpreadsheetError);
    EXPECT_EQ(sheet->cell(spreadsheet::kMaxRows, 1).value().toNumber(), 1.0);
}

TEST_P(SpreadsheetContract, HeightsWidthsAndHiddenRowsAndColumns) {
    spreadsheet::SheetStructure& structure = sheet->structure();
    structure.setRowHeight(2, 3, 24.5);
    structure.setColumnWidth(2, 4, 18);
    structure.setColumnWidth(3, 3, 6);  // splits the run of widths
    structure.setRowsHidden(5, 5, true);
    structure.setColumnsHidden(4, 5, true);
    EXPECT_EQ(structure.rowHeight(3), 24.5);
    EXPECT_EQ(structure.rowHeight(4), 0);
    EXPECT_EQ(structure.columnWidth(2), 18);
    EXPECT_EQ(structure.columnWidth(3), 6);
    EXPECT_EQ(structure.columnWidth(4), 18);
    EXPECT_TRUE(structure.isRowHidden(5));
    EXPECT_TRUE(structure.isColumnHidden(5));
    EXPECT_FALSE(structure.isColumnHidden(3));
    // Settings move with their rows and columns.
    structure.insertRows(1, 1);
    structure.deleteColumns(2, 1);
    EXPECT_EQ(structure.rowHeight(4), 24.5);
    EXPECT_TRUE(structure.isRowHidden(6));
    EXPECT_EQ(structure.columnWidth(2), 6);
    EXPECT_EQ(structure.columnWidth(3), 18);
    EXPECT_TRUE(structure.isColumnHidden(4));
}

TEST_P(SpreadsheetContract, RowOutlineNestsToSevenLevels) {
    spreadsheet::SheetStructure& structure = sheet->structure();
    structure.groupRows(2, 10);
    structure.groupRows(3, 5);
    structure.groupRows(4, 4);
    const std::vector<std::pair<int, int>> levels = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 2}, {6, 1}, {11, 0}};
    for (auto [row, level] : levels)
        EXPECT_EQ(structure.rowOutlineLevel(row), level) << "row " << row;
    for (int i = 0; i < 4; ++i)
        structure.groupRows(4, 4);
    EXPECT_EQ(structure.rowOutlineLevel(4), 7);
    EXPECT_THROW(structure.groupRows(3, 4), SpreadsheetError);
    EXPECT_EQ(structure.rowOutlineLevel(3), 2);  // a refused group changes nothing
    structure.ungroupRows(2, 4);
    EXPECT_EQ(structure.rowOutlineLevel(2), 0);
    EXPECT_EQ(structure.rowOutlineLevel(4), 6);
    EXPECT_FALSE(structure.summaryRowsAbove());
    structure.setSummaryRowsAbove(true);
    EXPECT_TRUE(structure.summaryRowsAbove());
    structure.clearRowOutline();
    EXPECT_EQ(structure.rowOutlineLevel(4), 0);
    EXPECT_EQ(structure.rowOutlineLevel(6), 0);
}

}  // namespace
}  // namespace contract
