// The settings hub's bulk voucher tools as main() wires them: "凭证表保护", "整理凭证号" and
// "更新、补全科目名称" open their one window each, and closing it brings the main panel back.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/settings_hub_form9900.h"
#include "app/program_context.h"
#include "platform/ui/message_box.h"
#include "support/account_set_builder.h"
#include "vouchers/windows/account_name_refresh_form9914.h"
#include "vouchers/windows/voucher_protection_form9906.h"
#include "vouchers/windows/voucher_renumbering_form9904.h"

namespace lanhe {
namespace {

// For each tool the loop goes the whole way round: panel, hub, tool window and back to the panel.
// The real ProgramContext provides the actions behind the hub's buttons, so a missing connection
// shows up as a window that stays hidden.
TEST(VoucherToolWiringTest, TheHubOpensEachToolAndClosingItShowsThePanel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    testing::addAccountSet(program.embeddedApplication(), {});
    ASSERT_EQ(program.start(), StartupPath::MainPanel);

    const struct {
        void (Form9900::*open)();
        // A function rather than a reference, so the form is asked for when the loop needs it.
        // Returning QWidget& lets three different form classes share one table.
        std::function<QWidget&()> window;
    } tools[] = {
        {&Form9900::Command3_Click, [&]() -> QWidget& { return program.form9906(); }},
        {&Form9900::Command5_Click, [&]() -> QWidget& { return program.form9904(); }},
        {&Form9900::Command14_Click, [&]() -> QWidget& { return program.form9914(); }},
    };
    for (const auto& tool : tools) {
        // Each pass starts from the panel that the previous tool's closing brought back, and opens
        // the hub anew.
        program.form9000().Label5_Click();
        (program.form9900().*tool.open)();
        EXPECT_TRUE(tool.window().isVisible());
        EXPECT_FALSE(program.form9900().isVisible());
        tool.window().close();
        EXPECT_TRUE(program.form9000().isVisible());
    }
    // A launcher without a provided action would answer with a message, so an empty list confirms
    // that all three are connected.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace lanhe
