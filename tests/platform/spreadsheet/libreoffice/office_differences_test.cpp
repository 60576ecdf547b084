// What the office does where it cannot do as the spreadsheet does: the contract's cases for these are left
// out of its run against the office, and these hold the office's own behaviour instead.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "test_office.h"

namespace libreoffice {
namespace {

using spreadsheet::CellValue;
using spreadsheet::SheetVisibility;

class OfficeDifferences : public ::testing::Test {
  protected:
    void SetUp() override {
        app = testing::attachToTestOffice();
        book = app->addWorkbook();
    }
    std::unique_ptr<LibreOfficeApplication> app;
    spreadsheet::Workbook* book = nullptr;
};

TEST_F(OfficeDifferences, VeryHiddenSheetIsHiddenAndStillKeepsOneVisible) {
    book->sheet(1)->setName(QStringLiteral("甲"));
    spreadsheet::Worksheet* template_ = book->addSheet(QStringLiteral("模板"));
    template_->setVisibility(SheetVisibility::VeryHidden);
    EXPECT_EQ(template_->visibility(), SheetVisibility::Hidden);
    EXPECT_THROW(book->sheet(1)->setVisibility(SheetVisibility::VeryHidden), spreadsheet::SpreadsheetError);
    EXPECT_THROW(template_->activate(), spreadsheet::SpreadsheetError);
}

// The office keeps colours as RGB: a theme colour comes back as the standard theme's colour of that index
// (cells number light before dark), tinted as the spreadsheet shows "lighter 40%" and "darker 25%".
TEST_F(OfficeDifferences, ThemeColoursReadBackAsTheStandardThemesRgb) {
    using spreadsheet::Color;
    const struct {
        Color given;
        std::uint32_t shown;
    } cases[] = {{Color::fromTheme(0), 0xFFFFFF},
                 {Color::fromTheme(1), 0x000000},
                 {Color::fromTheme(2), 0xE7E6E6},
                 {Color::fromTheme(3), 0x44546A},
                 {Color::fromTheme(4), 0x4472C4},
                 {Color::fromTheme(10), 0x0563C1},
                 {Color::fromTheme(1, 0.5), 0x808080},
                 {Color::fromTheme(4, 0.39997558519241921), 0x8EA9DB},
                 {Color::fromTheme(4, -0.249977111117893), 0x2F5597},
                 {Color::fromTheme(5, 0.79998168889431442), 0xFBE5D6}};
    spreadsheet::Worksheet& sheet = *book->sheet(1);
    int row = 1;
    for (const auto& each : cases) {
        SCOPED_TRACE(row);
        spreadsheet::FormatChange fill;
        fill.fillColor = each.given;
        sheet.formatting().applyFormat({row, 1, row, 1}, fill);
        const std::optional<Color> shown = sheet.formatting().format({row, 1}).fillColor;
        ASSERT_TRUE(shown && shown->rgb);
        // The spreadsheet's own arithmetic rounds in whole steps: a channel may differ by one.
        for (const int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((*shown->rgb >> shift) & 0xFF),
                        static_cast<int>((each.shown >> shift) & 0xFF), 1)
                << std::hex << *shown->rgb;
        ++row;
    }
}

TEST_F(OfficeDifferences, SavedWorkbookOpensWithItsContentInEachFormat) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    spreadsheet::Worksheet& vouchers = *book->sheet(1);
    vouchers.setName(QStringLiteral("凭证表"));
    book->addSheet(QStringLiteral("模板"))->setVisibility(SheetVisibility::Hidden);
    vouchers.range("A1").setValue(CellValue::date(45292));
    vouchers.range("B1").setValue(QStringLiteral("=不是公式"));
    vouchers.range("C1").setValue(100.25);
    vouchers.range("D1").setFormula("=C1*2");
    book->addName(QStringLiteral("金额"), QStringLiteral("=凭证表!$C$1"));
    for (const char* fileName : {"账套.xlsx", "账套.xls"}) {
        SCOPED_TRACE(fileName);
        const QString path = folder.filePath(QString::fromUtf8(fileName));
        book->saveAs(path);
        EXPECT_EQ(book->fullName(), path);
        EXPECT_FALSE(book->hasUnsavedChanges());
        book->close(false);
        book = app->open(path);
        EXPECT_EQ(book->name(), QString::fromUtf8(fileName));
        EXPECT_EQ(book->sheetNamed(QStringLiteral("模板")).visibility(), SheetVisibility::Hidden);
        EXPECT_EQ(book->findName(QStringLiteral("金额"))->refersTo, QStringLiteral("=凭证表!$C$1"));
        const spreadsheet::CellBlock row = book->sheetNamed(QStringLiteral("凭证表")).range("A1:D1").values();
        EXPECT_EQ(row.at(1, 1), CellValue::date(45292));
        EXPECT_EQ(row.at(1, 2), CellValue::text(QStringLiteral("=不是公式")));
        EXPECT_EQ(row.at(1, 4), CellValue::number(200.5));
        EXPECT_EQ(book->sheetNamed(QStringLiteral("凭证表")).range("D1").formula(), QStringLiteral("=C1*2"));
    }
}

TEST_F(OfficeDifferences, FormulasReadBackAsTheOfficePrintsThem) {
    book->sheet(1)->setName(QStringLiteral("账页"));
    spreadsheet::Worksheet* summary = book->addSheet(QStringLiteral("汇总"));
    summary->range("A1").setFormula(QStringLiteral("=SUM('账页'!A1:A3)"));
    book->sheet(1)->structure().insertRows(2, 2);
    EXPECT_EQ(summary->range("A1").formula(), QStringLiteral("=SUM(账页!A1:A5)"));
}

TEST_F(OfficeDifferences, RowOutlineGroupsButItsLevelsCannotBeRead) {
    spreadsheet::SheetStructure& rows = book->sheet(1)->structure();
    rows.groupRows(2, 5);
    rows.groupRows(3, 4);
    EXPECT_THROW(rows.rowOutlineLevel(3), spreadsheet::SpreadsheetError);
    rows.ungroupRows(3, 4);
    rows.clearRowOutline();
    // Summaries above their details are asked for (the trial balance does) but the office keeps its own.
    rows.setSummaryRowsAbove(true);
    EXPECT_FALSE(rows.summaryRowsAbove());
}

}  // namespace
}  // namespace libreoffice
