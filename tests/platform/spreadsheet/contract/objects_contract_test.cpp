// Hyperlinks, tables and conditional formats behave as in the spreadsheet and survive saving.

#include <QTemporaryDir>

#include "backends.h"
#include "platform/spreadsheet/sheet_conditional_formats.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "table_workbook.h"

namespace contract {
namespace {

using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::Hyperlink;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

TEST_P(SpreadsheetContract, HyperlinksLeadToPlacesAndAddresses) {
    useSheets({"明细账", "总账"});
    spreadsheet::Worksheet& ledger = book->sheetNamed("明细账");
    spreadsheet::SheetObjects& objects = ledger.objects();
    ledger.range("K5").setValue(QStringLiteral("2021-01"));
    objects.addHyperlink({5, 11, 5, 11}, {}, QStringLiteral("明细账!A6"));
    objects.addHyperlink({6, 11, 6, 11}, {}, QStringLiteral("#明细账!A30"));
    objects.addHyperlink({1, 1, 1, 1}, QStringLiteral("https://example.com/帮助"), {});
    EXPECT_EQ(ledger.range("K5").value(), spreadsheet::CellValue::text("2021-01")) << "a cell's text stays";
    EXPECT_EQ(ledger.range("K6").value(), spreadsheet::CellValue::text("明细账!A30"))
        << "an empty cell shows the place";

    const std::vector<Hyperlink> links = objects.hyperlinks();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].anchor, (RangeAddress{1, 1, 1, 1}));
    EXPECT_EQ(links[0].address, QStringLiteral("https://example.com/帮助"));
    EXPECT_EQ(links[1].subAddress, QStringLiteral("明细账!A6"));
    EXPECT_TRUE(links[1].address.isEmpty());
    EXPECT_EQ(links[2].subAddress, QStringLiteral("明细账!A30"));

    objects.addHyperlink({5, 11, 5, 11}, {}, QStringLiteral("明细账!A7"));  // replaces the cell's link
    objects.removeHyperlinks({6, 11, 6, 11});
    ASSERT_EQ(objects.hyperlinks().size(), 2u);
    EXPECT_EQ(objects.hyperlinks()[1].subAddress, QStringLiteral("明细账!A7"));
    EXPECT_EQ(ledger.range("K6").value(), spreadsheet::CellValue::text("明细账!A30"))
        << "removing keeps the text";
    EXPECT_THROW(objects.addHyperlink({2, 2, 2, 2}, {}, {}), SpreadsheetError);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("明细账.xlsx");
    book->saveAs(path);
    book->close(false);
    const std::vector<Hyperlink> reopened = app->open(path)->sheetNamed("明细账").objects().hyperlinks();
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0].address, QStringLiteral("https://example.com/帮助"));
    EXPECT_EQ(reopened[1].subAddress, QStringLiteral("明细账!A7"));
}

TEST_P(SpreadsheetContract, NewHyperlinkTakesTheHyperlinkStyleAndKeepsTheCellsLook) {
    FormatChange look;
    look.numberFormat = QStringLiteral("0.00");
    look.fillColor = Color::fromRgb(0xFFFF00);
    sheet->formatting().applyFormat({2, 2, 2, 2}, look);
    sheet->range("B2").setValue(12.5);
    ASSERT_FALSE(sheet->formatting().format({2, 2}).fontColor.has_value());
    sheet->objects().addHyperlink({2, 2, 2, 2}, QStringLiteral("https://example.com/"), {});
    const spreadsheet::CellFormat linked = sheet->formatting().format({2, 2});
    EXPECT_TRUE(linked.fontColor.has_value()) << "the link style's colour";
    EXPECT_EQ(linked.numberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(linked.fillColor, Color::fromRgb(0xFFFF00));
    EXPECT_FALSE(sheet->formatting().format({2, 3}).fontColor.has_value()) << "only the anchor is styled";
}

TEST_P(SpreadsheetContract, TableHoldingACellResizesAsTheSpreadsheetDoes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("凭证.xlsx");
    QString why;
    if (!writeTableWorkbook(path, why))
        GTEST_SKIP() << why.toStdString();
    spreadsheet::Workbook* opened = app->open(path);
    spreadsheet::Worksheet& vouchers = opened->sheetNamed("凭证表");
    spreadsheet::SheetObjects& objects = vouchers.objects();

    const std::optional<spreadsheet::ListObject> table = objects.listObjectAt({5, 2});
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->name, QStringLiteral("凭证"));
    EXPECT_EQ(table->range, (RangeAddress{2, 1, 6, 4}));
    EXPECT_EQ(table->headerRow(), (RangeAddress{2, 1, 2, 4}));
    EXPECT_EQ(table->dataRowCount(), 4);
    EXPECT_EQ(objects.listObjectAt({1, 1}), std::nullopt);
    EXPECT_EQ(objects.listObjects().size(), 1u);

    objects.resizeListObject(QStringLiteral("凭证"), {2, 1, 11, 5});
    EXPECT_EQ(objects.listObjectAt({10, 5})->range, (RangeAddress{2, 1, 11, 5}));
    EXPECT_EQ(vouchers.range("E2").value(), spreadsheet::CellValue::text("列5")) << "a new column is named";
    EXPECT_THROW(objects.resizeListObject(QStringLiteral("凭证"), {3, 1, 11, 5}), SpreadsheetError)
        << "the header row stays in its row";
    EXPECT_THROW(objects.resizeListObject(QStringLiteral("没有"), {2, 1, 11, 5}), SpreadsheetError);
    EXPECT_THROW(objects.resizeListObject(QStringLiteral("凭证"), {2, 1, 2, 5}), SpreadsheetError);

    opened->save();
    opened->close(false);
    EXPECT_EQ(app->open(path)->sheetNamed("凭证表").objects().listObjectAt({5, 2})->range,
              (RangeAddress{2, 1, 11, 5}));
}

TEST_P(SpreadsheetContract, ConditionalRulesTakeFirstPlaceAndGoAllAtOnce) {
    spreadsheet::SheetConditionalFormats& formats = sheet->conditionalFormats();
    EXPECT_TRUE(formats.rules().empty());
    FormatChange shade;
    shade.fillColor = Color::fromRgb(0xDDEBF7);
    const QString totals = QStringLiteral("=OR($D6=\"本月合计\",$D6=\"本年累计\")");
    formats.addExpressionRule({6, 1, 20, 10}, totals, shade);
    FormatChange red;
    red.fontColor = Color::fromRgb(0xFF0000);
    formats.addExpressionRule({6, 6, 20, 7}, QStringLiteral("=$F6<0"), red);

    const std::vector<spreadsheet::ConditionalRule> rules = formats.rules();
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].range, (RangeAddress{6, 6, 20, 7})) << "the rule added last applies first";
    EXPECT_EQ(rules[0].formula, QStringLiteral("=$F6<0"));
    EXPECT_EQ(rules[0].fontColor, Color::fromRgb(0xFF0000));
    EXPECT_EQ(rules[1].range, (RangeAddress{6, 1, 20, 10}));
    EXPECT_EQ(rules[1].formula, totals);
    EXPECT_EQ(rules[1].fillColor, Color::fromRgb(0xDDEBF7));

    FormatChange numberFormat;
    numberFormat.numberFormat = QStringLiteral("0.00");
    EXPECT_THROW(formats.addExpressionRule({1, 1, 2, 2}, QStringLiteral("=A1>0"), numberFormat),
                 SpreadsheetError);
    EXPECT_THROW(formats.addExpressionRule({1, 1, 2, 2}, QStringLiteral("=SUM(A1"), shade), SpreadsheetError);

    sheet->structure().insertRows(1, 2);  // rules follow the rows they stand on
    EXPECT_EQ(formats.rules()[1].range, (RangeAddress{8, 1, 22, 10}));
    formats.deleteAll();
    EXPECT_TRUE(formats.rules().empty());
}

TEST_P(SpreadsheetContract, InsertedRowsTakeTheFormatsOfTheRowAbove) {
    FormatChange shade;
    shade.fillColor = Color::fromRgb(0xDDEBF7);
    shade.bold = true;
    sheet->formatting().applyFormat({5, 1, 5, 3}, shade);
    sheet->structure().setRowHeight(5, 5, 24);
    sheet->structure().insertRows(6, 2);
    for (const char* cell : {"A6", "C7"}) {
        const spreadsheet::CellFormat format = sheet->formatting().format(*spreadsheet::parseA1Cell(cell));
        EXPECT_EQ(format.fillColor, Color::fromRgb(0xDDEBF7)) << cell;
        EXPECT_TRUE(format.bold) << cell;
    }
    EXPECT_EQ(sheet->formatting().format({6, 4}).fillColor, std::nullopt);
    EXPECT_NEAR(sheet->structure().rowHeight(7), 24, 0.1);
}

TEST_P(SpreadsheetContract, WholeRowsAndColumnsTakeAFormatInEveryCell) {
    FormatChange shade;
    shade.fillColor = Color::fromRgb(0xFFF2CC);
    sheet->range("A3").setValue(QStringLiteral("期初余额"));
    sheet->formatting().applyFormat(sheet->range("3:3").address(), shade);
    FormatChange bold;
    bold.bold = true;
    sheet->formatting().applyFormat(sheet->range("B:B").address(), bold);

    const auto format = [&](const char* cell) {
        return sheet->formatting().format(*spreadsheet::parseA1Cell(cell));
    };
    EXPECT_EQ(format("A3").fillColor, Color::fromRgb(0xFFF2CC));
    EXPECT_EQ(format("XFD3").fillColor, Color::fromRgb(0xFFF2CC)) << "an empty cell of the row";
    EXPECT_FALSE(format("A3").bold);
    EXPECT_TRUE(format("B50000").bold) << "an empty cell of the column";
    EXPECT_TRUE(format("B3").bold) << "where the two meet, both";
    EXPECT_EQ(format("B3").fillColor, Color::fromRgb(0xFFF2CC));
    EXPECT_EQ(format("C4").fillColor, std::nullopt);
    EXPECT_FALSE(format("C4").bold);
    EXPECT_EQ(sheet->usedRange().lastColumn(), 2) << "no cells made beyond where they meet";
    EXPECT_EQ(sheet->usedRange().lastRow(), 3);
}

}  // namespace
}  // namespace contract
