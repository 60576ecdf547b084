// The upgrade's copy into an opened template, case by case: a non-profit chart, a fixed-asset register
// longer than the template's, a chart damaged the way the repair mends, an old voucher sheet without lines.

#include <gtest/gtest.h>

#include "migration/workbook_upgrade_copy.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "upgrade_fixture.h"

namespace migration {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

// Runs copyIntoUpgradedWorkbook directly on two open workbooks, with no files, template server or
// window involved. The fixture builds both in one embedded application: fresh is a newly built
// small-enterprise account set that receives the data, old is the filled sample. Each test first
// alters old, runs the copy once, then reads the outcome from fresh and from the returned
// UpgradeCopyResult. The fixture holds only references to the workbooks, and application must stay
// declared ahead of them because their initialisers use it.
class UpgradeCopyCasesTest : public ::testing::Test {
  protected:
    UpgradeCopyCasesTest()
        : fresh(templates::generator::buildAccountSetWorkbook(
              application, workbook::StandardCode::SmallEnterprise, {}, testing::Password)),
          old(templates::generator::buildSampleWorkbook(application, testing::Password)) {}

    Worksheet& oldSheet(QStringView name) { return old.sheetNamed(name.toString()); }
    Worksheet& newSheet(QStringView name) { return fresh.sheetNamed(name.toString()); }

    embedded::EmbeddedApplication application;
    Workbook& fresh;
    Workbook& old;
};

TEST_F(UpgradeCopyCasesTest, NonProfitChartHidesItsColumnsAndFillsReportLine2) {
    // The value 10 in C53 marks the old set as non-profit. fresh was built as small-enterprise, so
    // the copy has to go by the old info sheet.
    oldSheet(workbook::InfoSheet).range(QStringLiteral("C53")).setValue(10);
    Worksheet& chart = oldSheet(workbook::ChartSheet);
    chart.range(QStringLiteral("V3")).setValue(4);
    // Row 3 has a line in V and none in X, so X3 must come out as 4. Row 4 already has 9 in X,
    // which must win over the 5 in V.
    chart.range(QStringLiteral("X3")).clearContents();
    chart.range(QStringLiteral("V4")).setValue(5);
    chart.range(QStringLiteral("X4")).setValue(9);
    const UpgradeCopyResult result =
        copyIntoUpgradedWorkbook(old, fresh, UpgradeScheme::Default, testing::Password);
    EXPECT_TRUE(result.skipped.isEmpty()) << result.skipped.join(u'\n').toStdString();
    Worksheet& copied = newSheet(workbook::ChartSheet);
    EXPECT_EQ(copied.range(QStringLiteral("X3")).value(), CellValue::number(4));
    EXPECT_EQ(copied.range(QStringLiteral("X4")).value(), CellValue::number(9));
    // W, X, Y, AA and AB are hidden while Z, column 26, stays visible between them, so hiding 23
    // to 28 as one run would fail.
    for (int column : {23, 24, 25, 27, 28})
        EXPECT_TRUE(copied.structure().isColumnHidden(column)) << column;
    EXPECT_FALSE(copied.structure().isColumnHidden(26));
}

TEST_F(UpgradeCopyCasesTest, LongerFixedAssetRegisterGetsRowsWithTheirFormulas) {
    Worksheet& assets = oldSheet(workbook::FixedAssetSheet);
    assets.protection().unprotect(testing::Password);
    assets.structure().insertRows(50, 20);  // total row 100 -> 120
    // Row 110 lies below the template's own total row 100, so this asset keeps its place only if
    // the copy lengthens the new register.
    assets.range(QStringLiteral("B110")).setValue(QStringLiteral("末尾资产"));
    assets.protection().protect(testing::Password);
    const UpgradeCopyResult result =
        copyIntoUpgradedWorkbook(old, fresh, UpgradeScheme::Default, testing::Password);
    EXPECT_TRUE(result.skipped.isEmpty()) << result.skipped.join(u'\n').toStdString();
    Worksheet& copied = newSheet(workbook::FixedAssetSheet);
    EXPECT_EQ(copied.range(QStringLiteral("B120")).value().asText(), QStringLiteral("合计"));
    EXPECT_EQ(copied.range(QStringLiteral("B110")).value().asText(), QStringLiteral("末尾资产"));
    // A relative formula has the same R1C1 text in whichever row it stands, so equality with row
    // 15 shows it was carried down. Twenty rows added beneath row 15 would run from 16 to 35, the
    // two rows sampled.
    for (int row : {16, 35})
        for (int column = 14; column <= 18; ++column)
            EXPECT_EQ(copied.cell(row, column).formulaR1C1(), copied.cell(15, column).formulaR1C1())
                << row << ' ' << column;
    EXPECT_TRUE(copied.protection().isProtected());
}

TEST_F(UpgradeCopyCasesTest, DefaultSchemeRepairsTheCopiedChart) {
    Worksheet& chart = oldSheet(workbook::ChartSheet);
    const int last = chart.lastUsedRow(1);
    // Taken before the damage, this block is the expected result. Its indices start at 1, so
    // before.at(2, 1) is sheet cell A4.
    const CellBlock before = chart.range(RangeAddress{3, 1, last, 3}).values();
    chart.range(QStringLiteral("A4")).setValue(before.at(2, 1).asText() + u' ');
    chart.range(QStringLiteral("B4")).clearContents();
    chart.structure().insertRows(6, 1);  // an empty row among the accounts
    const UpgradeCopyResult result =
        copyIntoUpgradedWorkbook(old, fresh, UpgradeScheme::Default, testing::Password);
    Worksheet& copied = newSheet(workbook::ChartSheet);
    EXPECT_EQ(copied.range(RangeAddress{3, 1, last, 3}).values(), before);
    EXPECT_TRUE(copied.cell(last + 1, 1).value().isEmpty());
    EXPECT_EQ(copied.range(QStringLiteral("AA2")).value().asText(), QStringLiteral("科目说明（是否已使用）"));
    // The count follows the damaged source, whose inserted row moved its end to last + 1, although
    // the repaired list ends at last.
    EXPECT_EQ(result.chartRows, last + 1);
}

TEST_F(UpgradeCopyCasesTest, OldVoucherSheetWithoutLinesKeepsTheTemplateHeader) {
    Worksheet& vouchers = oldSheet(workbook::VoucherSheet);
    const int used = vouchers.lastUsedRow();
    vouchers.range(RangeAddress{3, 1, used, 21}).clearContents();
    vouchers.range(QStringLiteral("B2")).setValue(QStringLiteral("旧表头"));
    // The copy changes fresh in place, so the template's header has to be read first.
    const CellBlock header = newSheet(workbook::VoucherSheet).range(RangeAddress{2, 1, 2, 21}).values();
    const UpgradeCopyResult result =
        copyIntoUpgradedWorkbook(old, fresh, UpgradeScheme::Fallback, testing::Password);
    // Row 2 is the header, so 2 means that no voucher line was found.
    EXPECT_EQ(result.voucherRows, 2);
    EXPECT_EQ(newSheet(workbook::VoucherSheet).range(RangeAddress{2, 1, 2, 21}).values(), header);
    EXPECT_TRUE(newSheet(workbook::VoucherSheet).range(QStringLiteral("A3")).value().isEmpty());
}

}  // namespace
}  // namespace migration
