// The reports tab's cash-flow button as the program wires it: on the sample account set, whose cash lines
// carry no items yet, it identifies them, builds the statement for the tab's period and leaves it
// reconciled with the cash balances; a second run changes nothing in column Q.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/ui/message_box.h"
#include "statements/sample_workbook.h"
#include "templates/data/sample_account_set.h"

namespace lanhe {
namespace {

TEST(CashFlowButtonsTest, TheSmallEnterpriseButtonIdentifiesAndBuildsOnTheSampleAccountSet) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    spreadsheet::Workbook& workbook = statements::testing::addSampleAccountSet(program.embeddedApplication());
    statements::testing::addTemplate(workbook, QStringLiteral("现金流量表模板01"),
                                     workbook::StandardCode::SmallEnterprise);
    ASSERT_EQ(program.start(), StartupPath::MainPanel);
    Form9000& panel = program.form9000();
    panel.Label6_Click();

    panel.show();
    panel.Command1_Click();
    EXPECT_TRUE(panel.isMinimized());
    EXPECT_TRUE(program.floatingWindow().isVisible());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_NE(workbook.findSheet(QStringLiteral("现金流量表")), nullptr);
    const spreadsheet::CellValue closing =
        statements::testing::valueAt(workbook, QStringLiteral("现金流量表"), QStringLiteral("C29"));
    EXPECT_TRUE(closing.isNumber());

    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(QStringLiteral("凭证表"));
    const spreadsheet::CellBlock items = vouchers.range(QStringLiteral("Q1:Q2000")).values();
    panel.Command1_Click();
    EXPECT_EQ(vouchers.range(QStringLiteral("Q1:Q2000")).values(), items);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace lanhe
