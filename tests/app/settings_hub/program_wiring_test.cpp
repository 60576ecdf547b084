// The program as main() wires it: the panel's settings entry opens the one settings hub, closing the hub
// brings the panel back, and the floating window's hotkeys reach the panel's ledger builder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/panel/settings_hub_form9900.h"
#include "app/program_context.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

// Both tests build a whole ProgramContext over a temporary ini file and add an account set to its
// embedded application before start(), which is what lets start() come up with the main panel.
// From there they call the forms' click handlers or send key events, and judge the result by
// window visibility, recorded messages and cell contents. The message sink is in place before the
// program is built, so anything said during start-up is recorded too.
TEST(ProgramWiringTest, TheSettingsHubAndTheHotkeysAreWiredToTheirWindows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());

    testing::AccountSetLayout layout;
    // C20 holds the voucher prefix. The hub's Text1 must show the same text later, which proves
    // that the hub reads the account set bound by start().
    layout.infoCells[QStringLiteral("C20")] = spreadsheet::CellValue::text(QStringLiteral("记-"));
    layout.otherSheets = {{QStringLiteral("科目余额表"), spreadsheet::SheetVisibility::Visible}};
    spreadsheet::Workbook& workbook = testing::addAccountSet(program.embeddedApplication(), layout);
    workbook.sheetNamed(QStringLiteral("科目余额表"))
        .range(QStringLiteral("K1"))
        .setValue(QStringLiteral("1001 库存现金"));
    ASSERT_EQ(program.start(), StartupPath::MainPanel);

    program.form9000().Label5_Click();
    EXPECT_TRUE(program.form9900().isVisible());
    EXPECT_FALSE(program.form9000().isVisible());
    EXPECT_EQ(program.form9900().Text1->text(), QStringLiteral("记-"));
    program.form9900().Command1_Click();
    EXPECT_TRUE(program.form9000().isVisible());
    EXPECT_FALSE(program.form9900().isVisible());

    // The hotkey's request reaches the ledger builder, which finds no chart in this workbook, and is used up.
    workbook.sheetNamed(QStringLiteral("科目余额表")).activate();
    // The key press is sent straight to the floating window, so the test doesn't depend on which
    // window has the focus.
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QCoreApplication::sendEvent(&program.floatingWindow(), &f10);
    // Comparing the whole list also proves that start-up and the trip through the hub gave no
    // message of their own.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("提示：账套文件中缺少工作表“科目设置表”，无法生成“明细账”。")});
    // The request has to be cleared even though the build stopped early for want of the chart
    // sheet. Otherwise it would still be pending after the failure.
    EXPECT_FALSE(program.form9000().hotkeyLedger.has_value());
}

// The hub's chart tools are the real ones: the marking writes AA and brings the floating window up.
TEST(ProgramWiringTest, TheHubsUsedAccountMarkingMarksTheChart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    testing::AccountSetLayout layout;
    layout.dates[3] = testing::dateCell(2024, 1, 5);
    // The only voucher line uses account 100201. Marking must therefore reach AA4, its own row,
    // and AA3, the row of its parent 1002, while 1122 has no voucher.
    layout.voucherCells[QStringLiteral("D3")] = testing::number(100201);
    layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible}};
    spreadsheet::Workbook& workbook = testing::addAccountSet(program.embeddedApplication(), layout);
    spreadsheet::Worksheet& chart = workbook.sheetNamed(QStringLiteral("科目设置表"));
    chart.range(QStringLiteral("A3")).setValue(1002);
    chart.range(QStringLiteral("B3")).setValue(1);
    chart.range(QStringLiteral("A4")).setValue(100201);
    chart.range(QStringLiteral("B4")).setValue(2);
    chart.range(QStringLiteral("A5")).setValue(1122);
    chart.range(QStringLiteral("B5")).setValue(1);
    // A mark left from earlier on an account without vouchers. The run has to remove it, so
    // marking also clears and doesn't just add.
    chart.range(QStringLiteral("AA5")).setValue(QStringLiteral("已使用"));
    ASSERT_EQ(program.start(), StartupPath::MainPanel);

    program.form9000().Label5_Click();
    program.form9900().Command16_Click();

    EXPECT_FALSE(program.form9900().isVisible());
    EXPECT_TRUE(program.floatingWindow().isVisible());
    // The size is asserted first because the next line reads index 1, where the completion message
    // comes second.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("更新完成!")));
    EXPECT_EQ(chart.range(QStringLiteral("AA3")).value().asText(), QStringLiteral("已使用"));
    EXPECT_EQ(chart.range(QStringLiteral("AA4")).value().asText(), QStringLiteral("已使用"));
    EXPECT_TRUE(chart.range(QStringLiteral("AA5")).value().asText().isEmpty());
}

}  // namespace
}  // namespace lanhe
