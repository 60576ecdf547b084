// Blocks through the office's array calls, and workbook macros through its scripting framework.

#include <gtest/gtest.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "test_office.h"

namespace libreoffice {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

// Checks that cell values, row heights, formats and macros survive the trip through a running
// office. The fixture attaches to the shared test office and gives each test a new workbook and
// its first sheet. The block tests fill a CellBlock in memory, write it with one setValues call
// and read it back through the same interface. Where that interface does not show enough, such as
// fitted heights, document settings or planting a macro, the tests go to the office's own document
// model.
class OfficeValues : public ::testing::Test {
  protected:
    void SetUp() override {
        app = testing::attachToTestOffice();
        // The cast is unchecked and relies on this application handing out LibreOfficeWorkbook
        // objects; the tests need that type for model() and officeSheet().
        book = static_cast<LibreOfficeWorkbook*>(app->addWorkbook());
        sheet = book->sheet(1);
    }
    // book and sheet are plain pointers obtained through this application, so they are not to be
    // used once it is gone.
    std::unique_ptr<LibreOfficeApplication> app;
    LibreOfficeWorkbook* book = nullptr;
    spreadsheet::Worksheet* sheet = nullptr;
};

// A voucher-like block: dates, texts in Chinese, amounts, truth values and gaps, in one write and one read.
TEST_F(OfficeValues, VoucherBlockRoundTripsThroughOneArrayEachWay) {
    const int rows = 3000;
    CellBlock block(rows, 21);
    for (int r = 1; r <= rows; ++r) {
        // The dates repeat: r = 365 gives 45292 again, so the serials stay between 45292 and
        // 45656.
        block.at(r, 1) = CellValue::date(45292 + r % 365);
        block.at(r, 2) = CellValue::text(QStringLiteral("记-%1").arg(r));
        block.at(r, 3) = CellValue::text(QStringLiteral("收到货款第%1笔").arg(r));
        // A text made only of digits: r = 8 gives 8 % 7 = 1, padded to 01, hence 100201.
        block.at(r, 4) = CellValue::text(QStringLiteral("1002%1").arg(r % 7, 2, 10, QLatin1Char('0')));
        // Odd rows have an amount in column 5 and even rows in column 6, so each row has a gap: r
        // = 3 puts 3.75 in E, r = 4 puts -0.04 in F.
        block.at(r, 5) = r % 2 ? CellValue::number(r * 1.25) : CellValue();
        block.at(r, 6) = r % 2 ? CellValue() : CellValue::number(-r * 0.01);
        block.at(r, 7) = CellValue::boolean(r % 3 == 0);
        for (int c = 8; c <= 21; ++c)
            block.at(r, c) =
                c % 4 == 0 ? CellValue::text(QStringLiteral("摘要%1").arg(c)) : CellValue::number(c);
    }
    // Block row r lands on sheet row r + 1, so the 3000 rows fill sheet rows 2 to 3001.
    const spreadsheet::Range target = sheet->range("A2").resize(rows, 21);
    target.setValues(block);
    EXPECT_EQ(target.values(), block);
    // No format was set beforehand, so this one has to come from writing the dates.
    EXPECT_EQ(sheet->range("A2").numberFormat(), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(sheet->lastUsedRow(), rows + 1);
    // Block row 3000 is even and has no amount in E; the last one is in block row 2999, which is
    // sheet row 3000.
    EXPECT_EQ(sheet->lastUsedRow(5), rows);  // the last amount in E stands one row above
}

TEST_F(OfficeValues, ErrorsWrittenAsValuesReadBackAsTheSameErrors) {
    CellBlock block(1, 7);
    const spreadsheet::CellError errors[] = {spreadsheet::CellError::Null,  spreadsheet::CellError::Div0,
                                             spreadsheet::CellError::Value, spreadsheet::CellError::Ref,
                                             spreadsheet::CellError::Name,  spreadsheet::CellError::Num,
                                             spreadsheet::CellError::NA};
    // Columns count from 1 and the array from 0: c = 2 takes errors[1], Div0, which is why B1
    // shows #DIV/0! below.
    for (int c = 1; c <= 7; ++c)
        block.at(1, c) = CellValue::error(errors[c - 1]);
    sheet->range("A1:G1").setValues(block);
    EXPECT_EQ(sheet->range("A1:G1").values(), block);
    EXPECT_EQ(sheet->range("B1").text(), QStringLiteral("#DIV/0!"));
}

// The height the office gives a row, in its hundredths of a millimetre (the interface reads a fitted row as
// the sheet's default, 0).
sal_Int32 fittedRowHeight(const LibreOfficeWorkbook& book, const QString& sheet, int row) {
    using css::uno::Reference;
    // The office counts columns and rows from 0, so row 2 here is its index 1. One cell in column
    // A is enough to reach the whole row.
    const Reference<css::table::XColumnRowRange> range(
        book.officeSheet(sheet)->getCellRangeByPosition(0, row - 1, 0, row - 1), css::uno::UNO_QUERY_THROW);
    return Reference<css::beans::XPropertySet>(range->getRows(), css::uno::UNO_QUERY_THROW)
        ->getPropertyValue("Height")
        .get<sal_Int32>();
}

// A large block goes in with the office's row fitting and undo switched off: rows whose cells wrap their text
// are fitted all the same, other rows keep their height, the formats the cells had stay, an error constant
// survives the refitting, and the document fits rows and keeps undo again afterwards.
TEST_F(OfficeValues, LargeBlockFitsOnlyWrappingRowsAndLeavesTheDocumentAsItWas) {
    const auto height = [&](int row) { return fittedRowHeight(*book, sheet->name(), row); };
    // Measured before anything is written, as the baseline for the later comparisons.
    const sal_Int32 standard = height(2);
    spreadsheet::FormatChange wrap;
    wrap.wrapText = true;
    spreadsheet::FormatChange amounts;
    amounts.numberFormat = QStringLiteral("#,##0.00");
    // Addresses run first row, first column, last row, last column: B2:B3 wraps, and C2:C61 gets
    // the amount format.
    sheet->formatting().applyFormat({2, 2, 3, 2}, wrap);
    sheet->formatting().applyFormat({2, 3, 61, 3}, amounts);
    const QString longText =
        QStringLiteral("收到华东贸易有限公司第三季度货款，已核对银行回单并登记应收账款明细");
    CellBlock block(60, 20);
    for (int r = 1; r <= 60; ++r) {
        block.at(r, 1) = CellValue::date(45292 + r);
        // Each row gets the long text, but only sheet rows 2 and 3 wrap, so a row that grows does
        // so because of wrapping and not because of its content.
        block.at(r, 2) = CellValue::text(longText);
        // Dates go into cells that already have an amount format, to show that the write does not
        // replace it.
        block.at(r, 3) = CellValue::date(45292 + r);
        for (int c = 4; c <= 20; ++c)
            block.at(r, c) = CellValue::number(r * c / 4.0);
    }
    block.at(1, 4) = CellValue::error(spreadsheet::CellError::NA);
    // 60 x 20 is 1200 cells. The check stops the test if someone shrinks the block until it no
    // longer counts as large.
    ASSERT_GE(block.rows() * block.columns(), 1000);
    sheet->range("A2").resize(60, 20).setValues(block);

    EXPECT_GT(height(2), standard);
    EXPECT_GT(height(3), standard);
    EXPECT_EQ(height(10), standard);
    EXPECT_EQ(sheet->range("A2").numberFormat(), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(sheet->range("C2").numberFormat(), QStringLiteral("#,##0.00"));
    // Block row 1 holds 45292 + 1 = 45293. With the amount format kept, the cell reads back as a
    // plain number and not as a date.
    EXPECT_EQ(sheet->range("C2").value(), CellValue::number(45293));
    EXPECT_EQ(sheet->range("D2").value(), CellValue::error(spreadsheet::CellError::NA));
    EXPECT_EQ(sheet->range("B61").value(), CellValue::text(longText));

    const css::uno::Reference<css::beans::XPropertySet> settings(book->model(), css::uno::UNO_QUERY_THROW);
    EXPECT_TRUE(settings->getPropertyValue("IsAdjustHeightEnabled").get<bool>());
    EXPECT_TRUE(settings->getPropertyValue("IsUndoEnabled").get<bool>());
    // Row 70 lies outside the block. The flags alone could read true while fitting no longer
    // worked, so one more wrapped cell has to make its row grow.
    sheet->formatting().applyFormat({70, 2, 70, 2}, wrap);
    sheet->range("B70").setValue(longText);
    EXPECT_GT(height(70), standard);
}

TEST_F(OfficeValues, WorkbookMacroRunsByNameAndItsLinesCanBeDeleted) {
    const QString source = QStringLiteral(
        "Sub WriteAnswer\n"
        "    ThisComponent.Sheets.getByIndex(0).getCellByPosition(0, 0).Value = 42\n"
        "End Sub\n");
    officeCall(QStringLiteral("添加宏"), [&] {
        using css::uno::Reference;
        const Reference<css::document::XEmbeddedScripts> scripts(book->model(), css::uno::UNO_QUERY_THROW);
        const Reference<css::script::XLibraryContainer> libraries(scripts->getBasicLibraries(),
                                                                  css::uno::UNO_QUERY_THROW);
        // Creating a library that already exists throws, hence the test first.
        if (!libraries->hasByName("Standard"))
            libraries->createLibrary("Standard");
        const Reference<css::container::XNameContainer> standard(libraries->getByName("Standard"),
                                                                 css::uno::UNO_QUERY_THROW);
        standard->insertByName("Module1", css::uno::Any(toOUString(source)));
    });
    EXPECT_TRUE(book->hasMacroProject());
    EXPECT_EQ(book->macroProject().state(), spreadsheet::MacroProjectState::WithCode);
    ASSERT_EQ(book->macroProject().components().size(), 1u);
    // The line break after End Sub does not count as a fourth line.
    EXPECT_EQ(book->macroProject().components()[0].lineCount, 3);

    const spreadsheet::MacroResult result = app->runMacro(book->name() + QStringLiteral("!WriteAnswer"));
    EXPECT_TRUE(result.ran()) << result.message.toStdString();
    EXPECT_EQ(sheet->range("A1").value(), CellValue::number(42));
    EXPECT_EQ(app->runMacro(QStringLiteral("NoSuchMacro")).status,
              spreadsheet::MacroResult::Status::NotAvailable);

    EXPECT_THROW(book->macroProject().deleteLines(QStringLiteral("Module1"), 3, 2),
                 spreadsheet::SpreadsheetError);
    // Removes the assignment and leaves the Sub and End Sub lines.
    book->macroProject().deleteLines(QStringLiteral("Module1"), 2, 1);
    EXPECT_EQ(book->macroProject().components()[0].lineCount, 2);
}

}  // namespace
}  // namespace libreoffice
