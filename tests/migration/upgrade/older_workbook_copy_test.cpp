// The copy from an older workbook open beside the account set: the chosen source is only read, and its
// vouchers, chart, information cells, fixed assets and items arrive in the account set.

#include <gtest/gtest.h>

#include "migration/older_workbook_copy.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/ui/message_box.h"
#include "upgrade_fixture.h"

namespace migration {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::RangeAddress;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

// Both workbooks are open in one application, as the copy works between open workbooks. The target
// is a newly built account set and the source is the sample workbook turned into an older one.
class OlderWorkbookCopyTest : public ::testing::Test {
  protected:
    OlderWorkbookCopyTest() : sink_(messages) {
        target = &templates::generator::buildAccountSetWorkbook(
            application, workbook::StandardCode::SmallEnterprise, {}, testing::Password);
        source = &templates::generator::buildSampleWorkbook(application, testing::Password);
        testing::OldAccountSetFiles::makeOlder(*source, false);
        // The source as the user opened it: nothing pending.
        source->saveAs(dir.filePath(QStringLiteral("旧账套.xlsm")));
        // The account set is in front when a test starts, with the older workbook only open beside
        // it.
        target->activate();
    }

    // Reads cell values, not formulas, so two sheets compare equal when they show the same
    // content.
    CellBlock values(Workbook& workbook, QStringView sheet, const RangeAddress& area) {
        return workbook.sheetNamed(sheet.toString()).range(area).values();
    }

    QTemporaryDir dir;
    embedded::EmbeddedApplication application;
    ui::RecordingMessages messages;
    // Both pointers refer to workbooks that were built in application and are valid only as long
    // as it is.
    Workbook* target = nullptr;
    Workbook* source = nullptr;

  private:
    ui::ScopedMessageSink sink_;
};

TEST_F(OlderWorkbookCopyTest, MovesTheBlocksAndLeavesTheSourceAsItWas) {
    // The account set itself is left out, so the older workbook is the default and the sole
    // candidate.
    EXPECT_EQ(defaultCopySource(application, target), source);
    EXPECT_EQ(copySourceCandidates(application, target), QList<Workbook*>{source});
    Worksheet& sourceVouchers = source->sheetNamed(workbook::VoucherSheet.toString());
    // One past the last used row, taken before the copy. With a last used row of 20 this is 21,
    // and the lines compared below are rows 3 to 20.
    const int voucherEnd = sourceVouchers.lastUsedRow(1) + 1;
    const int chartEnd = source->sheetNamed(workbook::ChartSheet.toString()).lastUsedRow(1) + 1;
    // Switched on beforehand, so that finding it on afterwards shows the copy did not leave alerts
    // suppressed.
    application.setDisplayAlerts(true);

    ASSERT_TRUE(copyFromOlderWorkbook(application, source, *target, testing::Password));
    EXPECT_EQ(messages.texts(), QStringList{CopyDoneMessage});
    EXPECT_TRUE(application.displayAlerts());
    // The fixture saved the source, so any write to it during the copy would show up here.
    EXPECT_FALSE(source->hasUnsavedChanges());

    const RangeAddress voucherLines{3, 1, voucherEnd - 1, 18};
    EXPECT_EQ(values(*target, workbook::VoucherSheet, voucherLines),
              values(*source, workbook::VoucherSheet, voucherLines));
    // Unlike the vouchers this runs to chartEnd itself, so the blank row after the last account is
    // compared too.
    const RangeAddress chartRows{3, 1, chartEnd, 29};
    EXPECT_EQ(values(*target, workbook::ChartSheet, chartRows),
              values(*source, workbook::ChartSheet, chartRows));
    const RangeAddress infoCells{3, 3, 70, 3};
    EXPECT_EQ(values(*target, workbook::InfoSheet, infoCells),
              values(*source, workbook::InfoSheet, infoCells));

    // The copied sheet has to refer to the account set's own information sheet, with no workbook
    // name in the formula. From A2, R[1]C[2] is C3, the first of the information cells compared
    // above.
    Worksheet& assets = target->sheetNamed(workbook::FixedAssetSheet.toString());
    EXPECT_EQ(assets.range(QStringLiteral("A2")).formulaR1C1(),
              QStringLiteral("=\"  单位名称： \"&账套基础信息表!R[1]C[2]"));
    EXPECT_EQ(assets.range(QStringLiteral("B40")).value().asText(), QStringLiteral("合计"));
    EXPECT_TRUE(assets.protection().isProtected());
    // Being protected is not enough: the sheet must open with the same password that was passed to
    // the copy.
    EXPECT_NO_THROW(assets.protection().unprotect(testing::Password));
    const RangeAddress items{3, 1, 12, 4};
    EXPECT_EQ(values(*target, workbook::AuxItemSheet, items), values(*source, workbook::AuxItemSheet, items));
    // A spreadsheet adds "(2)" to the name of a duplicated sheet, so this shows that no second
    // copy was left behind.
    EXPECT_EQ(target->findSheet(QStringLiteral("固定资产表 (2)")), nullptr);
}

TEST_F(OlderWorkbookCopyTest, RefusesTheAccountSetItselfAndAnAccountSetWithVouchers) {
    EXPECT_FALSE(copyFromOlderWorkbook(application, target, *target, testing::Password));
    EXPECT_EQ(messages.texts(), QStringList{CopySourceIsTargetMessage});
    messages.clear();
    // The other way round the target already holds vouchers.
    application.setDisplayAlerts(true);
    // The sample workbook now plays the target. The refusal must come before anything is written,
    // so alerts stay on and the workbook has no unsaved changes.
    EXPECT_FALSE(copyFromOlderWorkbook(application, target, *source, testing::Password));
    EXPECT_EQ(messages.texts(), QStringList{CopyTargetHasVouchersMessage});
    EXPECT_TRUE(application.displayAlerts());
    EXPECT_FALSE(source->hasUnsavedChanges());
}

TEST_F(OlderWorkbookCopyTest, ASourceWithoutVoucherSheetChangesNothing) {
    // A newly added workbook has no voucher sheet, so it cannot serve as a source.
    Workbook& other = *application.addWorkbook();
    EXPECT_FALSE(copyFromOlderWorkbook(application, &other, *target, testing::Password));
    EXPECT_EQ(messages.texts(), QStringList{CopySourceLacksVouchersMessage});
    // A3 is where the first voucher line would go, and it is still blank.
    EXPECT_TRUE(
        target->sheetNamed(workbook::VoucherSheet.toString()).range(QStringLiteral("A3")).value().isEmpty());
}

}  // namespace
}  // namespace migration
