/*
 * Takes exported workbooks through staging, which copies the export into the account set as a
 * sheet with a fixed name for the later import. Each test builds an export in an in-memory
 * application, stages it and reads the new sheet or the last recorded message. Staging returns
 * false when it refuses.
 */
#include "migration/export_staging.h"

#include <gtest/gtest.h>

#include "import_fixture.h"
#include "platform/ui/message_box.h"

namespace migration {
namespace {

using testing::E;
using testing::N;
using testing::T;
using testing::table;

// The members depend on their order: sink_ refers to messages_ and must be built after it and
// destroyed before it, and account_ points to a workbook held by application_.
class ExportStagingTest : public ::testing::Test {
  protected:
    ExportStagingTest() : sink_(messages_) { account_ = &lanhe::testing::addAccountSet(application_, {}); }
    // Writes the block to the first sheet of a new workbook and brings that workbook to the front,
    // as a freshly opened export would be.
    spreadsheet::Workbook& exported(const spreadsheet::CellBlock& block) {
        spreadsheet::Workbook& workbook = *application_.addWorkbook();
        lanhe::testing::writeBlock(*workbook.sheet(1), block);
        workbook.activate();
        return workbook;
    }

    embedded::EmbeddedApplication application_;
    spreadsheet::Workbook* account_ = nullptr;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
};

TEST_F(ExportStagingTest, TitleRowsAboveTheHeaderGoAndTheSheetStandsBeforeTheVouchers) {
    // With no export workbook at all, staging refuses.
    EXPECT_FALSE(StageExportSheet(application_, *account_, nullptr, StagingKind::Journal));
    spreadsheet::Workbook& journal = exported(table({
        {T(u"序时账")},
        {E, E, E, E, E, T(u"2024年1月")},
        {T(u"日期"), T(u"科目编码"), T(u"借方")},
        {T(u"2024-01-05"), T(u"1001"), N(5)},
    }));
    // On success the export is closed, so journal may only be asked whether it is open. The two
    // rows above the header are dropped, which moves 日期 from row 3 to A1.
    ASSERT_TRUE(StageExportSheet(application_, *account_, &journal, StagingKind::Journal));
    EXPECT_FALSE(journal.isOpen());
    spreadsheet::Worksheet& staged = account_->sheetNamed(QStringLiteral("序时账导入用"));
    EXPECT_EQ(staged.index() + 1, account_->sheetNamed(QStringLiteral("凭证表")).index());
    EXPECT_EQ(staged.range(QStringLiteral("A1")).value(), T(u"日期"));

    // The sheet staged above is still there, so a second journal is refused by name and does not
    // replace it.
    spreadsheet::Workbook& again = exported(table({{T(u"日期"), T(u"科目编码")}}));
    EXPECT_FALSE(StageExportSheet(application_, *account_, &again, StagingKind::Journal));
    EXPECT_TRUE(messages_.texts().back().contains(QStringLiteral("已有名称为【序时账导入用】")));
}

TEST_F(ExportStagingTest, ANarrowSheetWithoutARecognisedHeaderKeepsEveryRow) {
    spreadsheet::Workbook& balance = exported(table({
        {T(u"编码"), T(u"名称")},
        {T(u"1001"), T(u"库存现金")},
    }));
    ASSERT_TRUE(StageExportSheet(application_, *account_, &balance, StagingKind::TrialBalance));
    spreadsheet::Worksheet& staged = account_->sheetNamed(QStringLiteral("余额表导入用"));
    // The first account is still in row 2, so nothing above it was cut.
    EXPECT_EQ(staged.range(QStringLiteral("A2")).value(), T(u"1001"));
}

TEST_F(ExportStagingTest, TheAccountSetInFrontIsRefused) {
    application_.addWorkbook();
    // The account set itself is passed as the export, which must not be staged into itself.
    EXPECT_FALSE(StageExportSheet(application_, *account_, account_, StagingKind::TrialBalance));
    EXPECT_TRUE(messages_.texts().back().startsWith(QStringLiteral("操作提示：请确保新打开的科目余额表")));
}

}  // namespace
}  // namespace migration
