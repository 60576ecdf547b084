// The whole program as main() wires it: started without an account set it shows the welcome window;
// opening an account set there brings up the main panel bound to it; closing the panel stores the
// floating window's place in the account set's file.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTemporaryDir>

#include "accountset/windows/welcome_form9002.h"
#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

// The test first writes an account set file into a temporary folder, then starts the program over
// that folder. It picks the file in the welcome window's list, checks the binding and the windows,
// moves the floating window and closes the panel. Finally it opens the file again to see what was
// stored.
TEST(ProgramContextTest, WelcomeOpensAnAccountSetAndClosingThePanelStoresTheFloatingWindowsPlace) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = QStringLiteral("01澜禾财务基础数据表.xlsx");
    {
        // The writer lives in its own block, so its application is gone before the program opens
        // the same file.
        embedded::EmbeddedApplication writer;
        testing::AccountSetLayout layout;
        layout.dates[3] = testing::dateCell(2024, 2, 1);
        layout.infoCells[QStringLiteral("C3")] = spreadsheet::CellValue::text(QStringLiteral("澜禾商贸"));
        testing::addAccountSet(writer, layout).saveAs(folder.filePath(fileName));
    }
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);

    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    // A file in the folder is not enough for the main panel: no workbook is open yet, so start()
    // chooses the welcome window.
    ASSERT_EQ(program.start(), StartupPath::Welcome);
    Form9002& welcome = program.form9002();
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_FALSE(program.form9000().isVisible());

    const QList<QListWidgetItem*> items = welcome.List1->findItems(fileName, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    welcome.List1->setCurrentItem(items.front());
    welcome.Command1_Click();

    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(welcome.isVisible());
    EXPECT_TRUE(program.form9000().isVisible());
    EXPECT_TRUE(program.floatingWindow().isVisible());
    const BindingState& binding = program.session().binding;
    ASSERT_NE(binding.accountWorkbook, nullptr);
    EXPECT_EQ(binding.accountWorkbook->name(), fileName);
    // The unit name comes from C3 of the file, which shows that the opened workbook's contents
    // were read and not just its name.
    EXPECT_EQ(binding.currentUnitName, QStringLiteral("澜禾商贸"));

    // move() takes left and then top. The 3000 is therefore expected in C102 and the 1200 in C101.
    program.floatingWindow().move(ui::twips(3000), ui::twips(1200));
    program.form9000().close();

    // A second application reads the file from disk, so the values prove that closing the panel
    // saved the workbook and did not merely change its cells in memory.
    embedded::EmbeddedApplication reader;
    spreadsheet::Workbook* saved = reader.open(folder.filePath(fileName));
    spreadsheet::Worksheet& info = saved->sheetNamed(QStringLiteral("账套基础信息表"));
    EXPECT_EQ(info.range(QStringLiteral("C101")).value().toNumber(), 1200);
    EXPECT_EQ(info.range(QStringLiteral("C102")).value().toNumber(), 3000);
}

}  // namespace
}  // namespace lanhe
