#include "migration/windows/import_staging_form9032.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "import_fixture.h"
#include "migration/import_messages.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"

namespace migration {
namespace {

using testing::N;
using testing::T;
using testing::table;

class ImportStagingWindowTest : public ::testing::Test {
  protected:
    ImportStagingWindowTest()
        : sink_(messages_), settings_(folder_.filePath(QStringLiteral("settings.ini"))) {
        lanhe::testing::AccountSetLayout layout;
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible}};
        account_ = &lanhe::testing::addAccountSet(application_, layout);
        lanhe::testing::registerSpreadsheet(session_, application_);
        EXPECT_TRUE(lanhe::AttachWorkbook(session_));
    }
    void openExport(const spreadsheet::CellBlock& block) {
        spreadsheet::Workbook& exported = *application_.addWorkbook();
        lanhe::testing::writeBlock(*exported.sheet(1), block);
        exported.activate();
    }

    QTemporaryDir folder_;
    embedded::EmbeddedApplication application_;
    spreadsheet::Workbook* account_ = nullptr;
    lanhe::Session session_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    os::ProgramSettings settings_;
};

TEST_F(ImportStagingWindowTest, CopyButtonsStageAndTheStartButtonImportsAndKeepsThePanelHidden) {
    int panelShown = 0;
    Form9032 window(session_, settings_, {.showMainPanel = [&] { ++panelShown; }});
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("开始导入"));
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Label2")), nullptr);

    window.Command3_Click();  // only the account set is open
    EXPECT_TRUE(
        messages_.texts().back().startsWith(QStringLiteral("操作提示：请先打开要导入数据的 【科目余额表】")));

    openExport(table({{T(u"科目编码"), T(u"科目名称"), T(u"期初借方"), T(u"期初贷方")},
                      {T(u"1001"), T(u"库存现金"), N(10)},
                      {T(u"4001"), T(u"实收资本"), {}, N(10)}}));
    window.Command3_Click();
    openExport(table({{T(u"日期"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
                      {T(u"2024-02-01"), T(u"记-1"), T(u"收款"), T(u"1001"), N(3)},
                      {{}, {}, {}, T(u"4001"), {}, N(3)}}));
    window.Command2_Click();
    ASSERT_NE(account_->findSheet(QStringLiteral("余额表导入用")), nullptr);
    ASSERT_NE(account_->findSheet(QStringLiteral("序时账导入用")), nullptr);

    window.show();
    messages_.scriptAnswer(ui::Answer::Yes);
    window.Command1_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(panelShown, 0);
    EXPECT_EQ(messages_.texts().back(), importDoneMessage());
    EXPECT_EQ(account_->sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("D4")).value(), T(u"4001"));

    window.show();
    window.close();
    EXPECT_EQ(panelShown, 1);
}

TEST_F(ImportStagingWindowTest, CopyButtonsWithoutAnAccountSetSaySo) {
    lanhe::Session unbound;
    Form9032 window(unbound, settings_, {});
    window.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList{lanhe::MissingWorkbookMessage});
}

}  // namespace
}  // namespace migration
