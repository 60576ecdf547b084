// The program as main() wires voucher printing: the hub's print settings buttons open their windows in its
// place, closing them brings back the panel, and the vouchers tab's print command runs the print build.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTemporaryDir>

#include "app/panel/main_panel_form9000.h"
#include "app/panel/settings_hub_form9900.h"
#include "app/program_context.h"
#include "platform/ui/message_box.h"
#include "support/account_set_builder.h"
#include "vouchers/windows/paper_style_form9040.h"
#include "vouchers/windows/voucher_settings_form9008.h"

namespace lanhe {
namespace {

TEST(PrintWiringTest, ThePrintSettingsAndPrintCommandsAreWired) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    testing::AccountSetLayout layout;
    layout.dates = {{3, testing::dateCell(2024, 1, 5)}};
    layout.infoCells[QStringLiteral("C22")] = spreadsheet::CellValue::number(5);
    testing::addAccountSet(program.embeddedApplication(), layout);
    ASSERT_EQ(program.start(), StartupPath::MainPanel);

    // The hub's buttons open the two windows in its place; closing them brings back the panel.
    program.form9000().Label5_Click();
    program.form9900().Command4_Click();
    EXPECT_TRUE(program.form9040().isVisible());
    EXPECT_TRUE(program.form9040().Option5->isChecked());
    EXPECT_FALSE(program.form9900().isVisible());
    program.form9040().Command1_Click();
    EXPECT_TRUE(program.form9000().isVisible());
    program.form9000().Label5_Click();
    program.form9900().Command8_Click();
    EXPECT_TRUE(program.form9008().isVisible());
    program.form9008().close();
    EXPECT_TRUE(program.form9000().isVisible());

    // The vouchers tab's print commands run the build, which here finds no template of style 5.
    messages.clear();
    program.form9000().Label71_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("凭证打印模板05")));
    EXPECT_TRUE(program.form9000().isMinimized());
}

}  // namespace
}  // namespace lanhe
