// The program as main() wires it: the panel's settings entry opens the one settings hub, closing the hub
// brings the panel back, and the floating window's hotkeys reach the panel's ledger builder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/form9000.h"
#include "app/form9001.h"
#include "app/form9900.h"
#include "app/program_context.h"
#include "platform/ui/message_box.h"
#include "workbook/binding.h"
#include "workbook/binding/account_set_builder.h"

namespace lanhe {
namespace {

TEST(ProgramWiringTest, TheSettingsHubAndTheHotkeysAreWiredToTheirWindows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());

    testing::AccountSetLayout layout;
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
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QCoreApplication::sendEvent(&program.floatingWindow(), &f10);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("提示：账套文件中缺少工作表“科目设置表”，无法生成“明细账”。")});
    EXPECT_FALSE(program.form9000().hotkeyLedger.has_value());
}

}  // namespace
}  // namespace lanhe
