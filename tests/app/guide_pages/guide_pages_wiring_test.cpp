// The program as main() wires it: the panel's and the settings hub's entries open the guide, help and
// service pages, and the pages hand back to the panel's tabs, the check window and the floating window.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/panel/settings_hub_form9900.h"
#include "app/program_context.h"
#include "checks/windows/check_repair_form9200.h"
#include "guides/windows/audit_service_form9300.h"
#include "guides/windows/cloud_service_links_form9016.h"
#include "guides/windows/cloud_service_pictures_form9010.h"
#include "guides/windows/control_installer_form9030.h"
#include "guides/windows/guide_windows.h"
#include "guides/windows/navigation_guide_form9007.h"
#include "guides/windows/quick_entry_guide_form9901.h"
#include "guides/windows/service_page_form9912.h"
#include "platform/ui/message_box.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

// Runs a whole ProgramContext over an account set and checks which windows are visible after each
// step. The tests call the click handlers directly: a panel handler opens a page, usually hiding
// the panel, and a handler or close() on that page hands control on. Most pages bring the panel
// back when they close, but the tests also hold the exceptions. Messages are recorded instead of
// shown, so a test can also require that none appeared.
class GuidePagesWiringTest : public ::testing::Test {
  protected:
    // The account set has to be in the embedded application before start(), because the start-up
    // path expected here is the one that leads to the main panel.
    GuidePagesWiringTest() {
        testing::AccountSetLayout layout;
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible}};
        testing::addAccountSet(program.embeddedApplication(), layout);
        EXPECT_EQ(program.start(), StartupPath::MainPanel);
        program.form9000().show();
    }

    Form9000& panel() { return program.form9000(); }
    guides::GuideWindows& pages() { return program.guideWindows(); }

    // Member order matters: the program is built from the folder's path, and members are destroyed
    // in reverse, so the program goes before the message sink and the folder it uses.
    QTemporaryDir folder;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    ProgramContext program{os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path()};
};

TEST_F(GuidePagesWiringTest, TheHelpLabelOpensTheControlInstallerAndClosingItBringsThePanelBack) {
    panel().Label70_Click();
    EXPECT_TRUE(pages().form9030().isVisible());
    EXPECT_FALSE(panel().isVisible());
    pages().form9030().Command1_Click();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(GuidePagesWiringTest, TheNavigationPageSwitchesThePanelsTabs) {
    panel().Label75_Click();
    EXPECT_TRUE(pages().form9007().isVisible());
    EXPECT_FALSE(panel().isVisible());

    pages().form9007().Label6_Click();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(panel().List1->isHidden()) << "the books tab shows its account list";

    // The panel is already visible here, so this shows that the page can switch tabs repeatedly
    // without being opened again.
    pages().form9007().Label7_Click();
    EXPECT_TRUE(panel().List1->isHidden());
    EXPECT_FALSE(panel().Command2->isHidden()) << "the reports tab shows its trial-balance button";
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(GuidePagesWiringTest, TheServicePageRoutesToTheCheckWindow) {
    panel().Label60_Click();
    EXPECT_TRUE(pages().form9912().isVisible());
    EXPECT_FALSE(panel().isVisible());
    pages().form9912().Command9_Click();
    EXPECT_TRUE(program.form9200().isVisible());
    // Opening the check window does not bring the panel back; closing the service page does.
    EXPECT_FALSE(panel().isVisible());
    pages().form9912().close();
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(GuidePagesWiringTest, TheQuickEntryGuideOpensFromTheSettingsHub) {
    panel().Label5_Click();
    program.form9900().Command6_Click();
    EXPECT_TRUE(pages().form9901().isVisible());
    // The hub gives way to the guide, and closing the guide leads to the panel, not back to the
    // hub.
    EXPECT_FALSE(program.form9900().isVisible());
    pages().form9901().close();
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(GuidePagesWiringTest, TheAdvertisingPagesOpenInThePanelsPlace) {
    panel().Label62_Click();
    EXPECT_TRUE(pages().form9300().isVisible());
    EXPECT_TRUE(program.floatingWindow().isVisible());
    EXPECT_FALSE(panel().isVisible());
    pages().form9300().close();
    EXPECT_TRUE(panel().isVisible());

    panel().Image6_Click();
    EXPECT_TRUE(pages().form9010().isVisible());
    EXPECT_FALSE(panel().isVisible());
    pages().form9010().close();
    // Unlike form9300, this page leaves the panel hidden when it closes, so the test has to show
    // the panel itself before the next click.
    EXPECT_FALSE(panel().isVisible());

    panel().show();
    panel().Label81_Click();
    EXPECT_TRUE(pages().form9016().isVisible());
    EXPECT_TRUE(panel().isMinimized()) << "the panel waits in the task bar";
}

}  // namespace
}  // namespace lanhe
