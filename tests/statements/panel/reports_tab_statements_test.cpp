// The reports tab's income-statement buttons as the program wires them: on the sample account set each
// folds the panel away behind the floating window and builds its statement for the tab's period.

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

// Clicks four income-statement buttons of the panel in turn on one sample workbook and checks that
// they agree on the year's net profit. Each entry pairs a click handler with the cell where its
// form puts that figure. The first result becomes the yardstick for the later ones, so the test
// needs no fixed amount.
struct Button {
    void (Form9000::*click)();
    const char* netProfitCell;  // year to date
};

TEST(ReportsTabStatementsTest, TheIncomeStatementButtonsBuildOnTheSampleAccountSet) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The sink is in place before the program is constructed, so messages from start-up are
    // recorded too.
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    spreadsheet::Workbook& workbook = statements::testing::addSampleAccountSet(program.embeddedApplication());
    ASSERT_EQ(program.start(), StartupPath::MainPanel);
    Form9000& panel = program.form9000();
    panel.Label6_Click();
    // Selecting the tab has to leave December of the sample year in the session, as the
    // year-to-date cells are compared for that period.
    ASSERT_EQ(program.session().reportPeriod, monthPeriod(templates::SampleYear, 12));

    const Button buttons[] = {
        {&Form9000::Command14_Click, "C36"},
        {&Form9000::Command6_Click, "D21"},
        {&Form9000::Command10_Click, "D20"},
        {&Form9000::Command22_Click, "D26"},
    };
    // Zero means no figure has been taken yet.
    double netProfit = 0;
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.netProfitCell);
        // Removing the last statement ensures that the sheet found after the click was built by
        // this button.
        if (spreadsheet::Worksheet* previous = workbook.findSheet(QStringLiteral("利润表")))
            previous->remove();
        // The previous click left the panel minimised.
        panel.show();
        (panel.*button.click)();
        EXPECT_TRUE(panel.isMinimized());
        EXPECT_TRUE(program.floatingWindow().isVisible());
        ASSERT_NE(workbook.findSheet(QStringLiteral("利润表")), nullptr);
        const spreadsheet::CellValue profit =
            statements::testing::valueAt(workbook, QStringLiteral("利润表"), button.netProfitCell);
        ASSERT_TRUE(profit.isNumber());
        if (netProfit == 0)
            netProfit = profit.toNumber();
        EXPECT_NEAR(profit.toNumber(), netProfit, 0.005);
    }
    // Forms that all showed zero would agree with each other, so the shared figure must be
    // non-zero.
    EXPECT_NE(netProfit, 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace lanhe
