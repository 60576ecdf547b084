// Ranges: addressing, values in blocks, dates by format, displayed texts, number formats.

#include <cmath>
#include <limits>

#include <QTemporaryDir>

#include "backends.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellError;
using spreadsheet::CellValue;
using spreadsheet::SpreadsheetError;

TEST_P(SpreadsheetContract, BlockOfMixedValuesRoundTrips) {
    const std::vector<CellValue> row = {CellValue::number(1234.5),
                                        CellValue::text("现金"),
                                        CellValue::boolean(true),
                                        CellValue::error(CellError::Div0),
                                        CellValue(),
                                        CellValue::date(45366),
                                        CellValue::number(-0.125),
                                        CellValue::text(""),
                                        CellValue::error(CellError::NA),
                                        CellValue::boolean(false)};
    CellBlock block(3, static_cast<int>(row.size()));
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= block.columns(); ++c)
            block.at(r, c) = row[c - 1];
    block.at(2, 2) = CellValue::text("银行存款");
    const spreadsheet::Range target = sheet->range("B2").resize(3, block.columns());
    target.setValues(block);

    const CellBlock read = target.values();
    ASSERT_EQ(read.rows(), 3);
    ASSERT_EQ(read.columns(), block.columns());
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= block.columns(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            // An empty text reads back as text or as nothing, as spreadsheets differ there.
            if (block.at(r, c) == CellValue::text(""))
                continue;
            EXPECT_EQ(read.at(r, c), block.at(r, c));
        }
    // The date got a date format; a larger block reads the cells around as empty.
    EXPECT_EQ(sheet->range("G2").numberFormat(), "yyyy-mm-dd");
    EXPECT_EQ(sheet->range("A1:L5").values().at(2, 2), CellValue::number(1234.5));
    EXPECT_TRUE(sheet->range("A1:L5").values().at(5, 12).isEmpty());
}

TEST_P(SpreadsheetContract, LargeBlockRoundTripsWhole) {
    // 20,000 voucher-like rows of 21 columns: big enough for the storage of large blocks.
    CellBlock block(20000, 21);
    for (int r = 1; r <= block.rows(); ++r) {
        block.at(r, 1) = CellValue::date(45292 + r % 366);
        block.at(r, 2) = CellValue::text(QStringLiteral("记-%1").arg(r));
        for (int c = 3; c <= 21; ++c)
            block.at(r, c) = CellValue::number(r * 0.01 + c);
    }
    const spreadsheet::Range target = sheet->range("A2").resize(block.rows(), block.columns());
    target.setValues(block);
    EXPECT_EQ(target.values(), block);
    EXPECT_EQ(sheet->lastUsedRow(), 20001);
}

// A view reads what a copy of the same range reads, whatever the cell holds and wherever the range lies:
// over the data, past its last row and column, and starting inside it.
TEST_P(SpreadsheetContract, ViewReadsWhatACopyReads) {
    CellBlock block(4, 8);
    const std::vector<CellValue> kinds = {CellValue::number(1234.5),
                                          CellValue::text("现金"),
                                          CellValue::boolean(true),
                                          CellValue::error(CellError::Div0),
                                          CellValue(),
                                          CellValue::date(45366),
                                          CellValue::number(-0.125),
                                          CellValue::error(CellError::NA)};
    for (int r = 1; r <= block.rows(); ++r)
        for (int c = 1; c <= block.columns(); ++c)
            block.at(r, c) = kinds[(r + c) % kinds.size()];
    sheet->range("B2").resize(block.rows(), block.columns()).setValues(block);
    sheet->range("C7").setFormula("=B2*2");      // a formula not yet calculated when the view is made
    sheet->range("D7").setNumberFormat("0.00");  // a styled cell without a value
    sheet->range("E7").setValue(CellValue::number(45366));
    sheet->range("E7").setNumberFormat("yyyy年m月d日");  // a number that reads as a date by its format
    sheet->range("F7").setValue(CellValue::text("  含空格 "));

    for (const char* address : {"A1:K9", "B2:I5", "C3:D4", "E7:E7", "J1:K2"}) {
        SCOPED_TRACE(address);
        const spreadsheet::Range range = sheet->range(address);
        const CellBlock copy = range.values();
        const spreadsheet::CellBlockView view = range.view();
        ASSERT_EQ(view.rows(), copy.rows());
        ASSERT_EQ(view.columns(), copy.columns());
        for (int r = 1; r <= copy.rows(); ++r)
            for (int c = 1; c <= copy.columns(); ++c)
                EXPECT_EQ(view.at(r, c), copy.at(r, c)) << "row " << r << " column " << c;
        EXPECT_EQ(view.toBlock(), copy);
    }
    // B2 holds TRUE. A formula written after the reads above is calculated for a view read first.
    EXPECT_EQ(sheet->range("C7").view().at(1, 1), CellValue::number(2));
    sheet->range("C8").setFormula("=C7+1");
    EXPECT_EQ(sheet->range("C8").view().at(1, 1), CellValue::number(3));
    EXPECT_TRUE(sheet->range("E7").view().at(1, 1).isDate());
}

TEST_P(SpreadsheetContract, ValuesACellCannotHoldAreRefused) {
    sheet->range("A1").setValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(sheet->range("A1").value(), CellValue::error(CellError::Num));
    sheet->range("A2").setValue(std::nan(""));
    EXPECT_EQ(sheet->range("A2").value(), CellValue::error(CellError::Num));
    sheet->range("A3").setValue(QString(32767, QLatin1Char('x')));
    EXPECT_EQ(sheet->range("A3").value().toText().size(), 32767);
    EXPECT_THROW(sheet->range("A4").setValue(QString(32768, QLatin1Char('x'))), SpreadsheetError);
    EXPECT_TRUE(sheet->range("A4").value().isEmpty());
}

TEST_P(SpreadsheetContract, DatesAreToldByTheCellFormat) {
    sheet->range("A1").setNumberFormat("yyyy年m月d日");
    sheet->range("A1").setValue(CellValue::date(45000));
    EXPECT_EQ(sheet->range("A1").numberFormat(), "yyyy年m月d日");  // an existing date format stays
    EXPECT_EQ(sheet->range("A1").text(), "2023年3月15日");
    sheet->range("A1").setValue(45001.0);  // a plain number in a date cell reads as a date
    EXPECT_EQ(sheet->range("A1").value(), CellValue::date(45001));
    sheet->range("B1").setNumberFormat("0.00");
    sheet->range("B1").setValue(CellValue::date(45000));  // a number format that is not General stays
    EXPECT_EQ(sheet->range("B1").value(), CellValue::number(45000));
}

TEST_P(SpreadsheetContract, UserTextNeverBecomesAFormula) {
    const spreadsheet::Range cell = sheet->range("A1");
    cell.setValue(QStringLiteral("=1+1"));
    EXPECT_FALSE(cell.hasFormula());
    EXPECT_EQ(cell.value(), CellValue::text("=1+1"));
    EXPECT_EQ(cell.text(), "=1+1");
    sheet->range("A2:B3").setValue(CellValue::text("=SUM(A1)"));
    EXPECT_EQ(sheet->range("B3").value(), CellValue::text("=SUM(A1)"));
    sheet->range("C1").setValue("=2+2");  // a literal is text too
    EXPECT_EQ(sheet->range("C1").value(), CellValue::text("=2+2"));
    sheet->range("C2").setValue(3);
    EXPECT_EQ(sheet->range("C2").value(), CellValue::number(3));
    // Through the formula setter it is a formula.
    cell.setFormula("=1+1");
    EXPECT_TRUE(cell.hasFormula());
    EXPECT_EQ(cell.value(), CellValue::number(2));
    // and text without "=" through the formula setter is a value, as typed.
    cell.setFormula("12.5");
    EXPECT_EQ(cell.value(), CellValue::number(12.5));
    cell.setFormula("摘要");
    EXPECT_EQ(cell.value(), CellValue::text("摘要"));
}

struct DisplayCase {
    CellValue value;
    QString format;
    QString shown;
};

TEST_P(SpreadsheetContract, TextShowsTheValueThroughItsFormat) {
    const std::vector<DisplayCase> cases = {
        {CellValue::number(1234.5), "#,##0.00", "1,234.50"},
        {CellValue::number(2.675), "0.00", "2.68"},
        {CellValue::number(-5), "0.00", "-5.00"},
        {CellValue::number(0.125), "0.00%", "12.50%"},
        {CellValue::number(0.1 + 0.2), "General", "0.3"},
        {CellValue::date(45000), "yyyy-mm-dd", "2023-03-15"},
        {CellValue::date(45000), "yyyy年m月d日", "2023年3月15日"},
        {CellValue::text("应交税费"), "General", "应交税费"},
        {CellValue::boolean(true), "General", "TRUE"},
        {CellValue::error(CellError::Div0), "0.00", "#DIV/0!"},
    };
    int row = 1;
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        const spreadsheet::Range cell = sheet->cell(row++, 1);
        cell.setNumberFormat(c.format);
        cell.setValue(c.value);
        EXPECT_EQ(cell.numberFormat(), c.format);
        EXPECT_EQ(cell.text(), c.shown);
    }
}

TEST_P(SpreadsheetContract, RangesAreAddressedAsInTheSpreadsheet) {
    const spreadsheet::Range block = sheet->range("B2:D5");
    EXPECT_EQ(block.addressText(), "$B$2:$D$5");
    EXPECT_EQ(block.addressText(false), "B2:D5");
    EXPECT_EQ(block.addressR1C1(), "R2C2:R5C4");
    EXPECT_EQ(block.rowCount(), 4);
    EXPECT_EQ(block.columnCount(), 3);
    EXPECT_EQ(block.cellCount(), 12);
    EXPECT_EQ(block.cell(1, 1).addressText(false), "B2");
    EXPECT_EQ(block.cell(5, 4).addressText(false), "E6");  // cells may lie outside the range
    EXPECT_EQ(block.resize(1, 21).addressText(false), "B2:V2");
    EXPECT_EQ(block.offset(-1, 2).addressText(false), "D1:F4");
    EXPECT_EQ(sheet->rangeR1C1("R2C2:R5C4"), block);
    EXPECT_EQ(sheet->cell(2, 2), block.cell(1, 1));
    EXPECT_EQ(sheet->range("$B$2:$D$5"), block);
    EXPECT_EQ(sheet->range("C:C").rowCount(), spreadsheet::kMaxRows);
    EXPECT_THROW(block.offset(-2, 0), SpreadsheetError);
    EXPECT_EQ(block.cell(0, 1).addressText(false), "B1");  // counted from the range, as the spreadsheet does
    EXPECT_THROW(block.cell(-1, 1), SpreadsheetError);
    EXPECT_THROW(sheet->cell(0, 1), SpreadsheetError);
    EXPECT_THROW(sheet->range("A0"), SpreadsheetError);
    EXPECT_THROW(sheet->range("XFE1"), SpreadsheetError);
    EXPECT_THROW(sheet->range("没有这个名称"), SpreadsheetError);
    EXPECT_THROW(block.setValues(CellBlock(2, 2)), SpreadsheetError);
}

TEST_P(SpreadsheetContract, UsedRangeAndLastRowFollowTheContent) {
    EXPECT_EQ(sheet->usedRange().addressText(false), "A1");
    EXPECT_EQ(sheet->lastUsedRow(), 0);
    sheet->range("C3").setValue(1.0);
    sheet->range("E7").setValue(QStringLiteral("末行"));
    sheet->range("B10").setNumberFormat("0.00");  // a format alone counts for the used range only
    EXPECT_EQ(sheet->usedRange().addressText(false), "B3:E10");
    EXPECT_EQ(sheet->lastUsedRow(), 7);
    EXPECT_EQ(sheet->lastUsedRow(3), 3);
    EXPECT_EQ(sheet->lastUsedRow(4), 0);
    sheet->range("E7").clearContents();
    EXPECT_EQ(sheet->lastUsedRow(), 3);
}

TEST_P(SpreadsheetContract, ClearContentsKeepsTheFormat) {
    sheet->range("A1:B2").setNumberFormat("0.00");
    sheet->range("A1:B2").setValue(3.0);
    sheet->range("A1").setFormula("=B1*2");
    sheet->range("A1:B2").clearContents();
    EXPECT_TRUE(sheet->range("A1").value().isEmpty());
    EXPECT_FALSE(sheet->range("A1").hasFormula());
    EXPECT_EQ(sheet->range("B2").numberFormat(), "0.00");
    sheet->range("B2").setValue(1.5);
    EXPECT_EQ(sheet->range("B2").text(), "1.50");
}

TEST_P(SpreadsheetContract, WholeColumnFormatReachesCellsWrittenLater) {
    sheet->range("C5").setValue(2.0);
    sheet->range("C:C").setNumberFormat("#,##0.00");
    EXPECT_EQ(sheet->range("C5").text(), "2.00");
    sheet->range("C100").setValue(1234.0);
    EXPECT_EQ(sheet->range("C100").numberFormat(), "#,##0.00");
    EXPECT_EQ(sheet->range("C100").text(), "1,234.00");
    EXPECT_EQ(sheet->range("D100").numberFormat(), "General");
}

TEST_P(SpreadsheetContract, SelectionIsTheSelectedRangeOfTheActiveSheet) {
    spreadsheet::Worksheet* second = book->addSheet("第二页");
    sheet->activate();
    second->range("B3:B9").select();
    ASSERT_TRUE(app->selection().has_value());
    const spreadsheet::Range selected = *app->selection();
    EXPECT_EQ(&selected.worksheet(), second);
    EXPECT_EQ(selected.row(), 3);
    EXPECT_EQ(selected.lastRow(), 9);
    EXPECT_EQ(selected.column(), 2);
    EXPECT_EQ(selected.cellCount(), 7);
    EXPECT_EQ(app->activeSheet(), second);
}

// The workbook opens where it was left: on the active sheet, with each sheet's selection.
TEST_P(SpreadsheetContract, ActiveSheetAndSelectionSurviveSaving) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    spreadsheet::Worksheet* second = book->addSheet("第二页");
    sheet->range("C4").select();
    second->range("B3:D9").select();
    const QString path = folder.filePath("视图.xlsx");
    book->saveAs(path);
    book->close(false);
    spreadsheet::Workbook* reopened = app->open(path);
    ASSERT_EQ(app->activeSheet(), &reopened->sheetNamed("第二页"));
    ASSERT_TRUE(app->selection().has_value());
    EXPECT_EQ(app->selection()->address(), (spreadsheet::RangeAddress{3, 2, 9, 4}));
    reopened->sheet(1)->activate();
    ASSERT_TRUE(app->selection().has_value());
    EXPECT_EQ(app->selection()->address(), (spreadsheet::RangeAddress{4, 3, 4, 3}));
}

}  // namespace
}  // namespace contract
