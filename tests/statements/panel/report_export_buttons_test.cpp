// The reports tab's "报表导出" and "财务指标表" as the program wires them: each opens its window afresh,
// with the panel out of the way, and closing the window shows the panel minimised and the floating window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/ui/message_box.h"
#include "statements/sample_workbook.h"

namespace lanhe {
namespace {

QWidget* visibleWindow(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

TEST(ReportExportButtonsTest, EachButtonOpensItsWindowAndClosingItHandsBackToThePanel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path());
    statements::testing::addSampleAccountSet(program.embeddedApplication());
    ASSERT_EQ(program.start(), StartupPath::MainPanel);
    Form9000& panel = program.form9000();

    const std::pair<void (Form9000::*)(), const char*> buttons[] = {{&Form9000::Command15_Click, "Form9080"},
                                                                    {&Form9000::Command17_Click, "Form9082"}};
    for (const auto& [click, name] : buttons) {
        SCOPED_TRACE(name);
        panel.showNormal();
        (panel.*click)();
        QWidget* window = visibleWindow(name);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(panel.isVisible());
        window->close();
        EXPECT_TRUE(panel.isVisible());
        EXPECT_TRUE(panel.isMinimized());
        EXPECT_TRUE(program.floatingWindow().isVisible());
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace lanhe
