// The welcome window's open when the chosen spreadsheet backend cannot start: the user hears the reason
// once, and the welcome window stays for another try.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "accountset/windows/welcome_form9002.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "session/session.h"

namespace lanhe {
namespace {

// Opens a workbook through a shown welcome window while the only registered backend throws from
// its start function. The result is checked through the recorded messages, the list that the
// hand-over callbacks fill and the session's workbook binding, which has to stay null.
TEST(WelcomeOpenTest, ABackendThatCannotStartIsReportedOnceAndTheWelcomeWindowStays) {
    const QString reason = QStringLiteral("提示：无法启动 LibreOffice，请确认已安装 LibreOffice。");
    Session session;
    // The message expected below is the text thrown here, so it also proves that start was tried
    // after running returned null.
    session.spreadsheetBackends.add({
        .name = LibreOfficeBackendName,
        .running = []() -> spreadsheet::Application* { return nullptr; },
        .start = [&reason]() -> spreadsheet::Application* { throw spreadsheet::SpreadsheetError(reason); },
    });
    QStringList handedOver;
    WelcomeHandOver handOver;
    handOver.showFloatingWindow = [&] { handedOver << QStringLiteral("Form9001"); };
    handOver.showMainPanel = [&] { handedOver << QStringLiteral("Form9000"); };
    handOver.programWindowVisible = [] { return false; };
    handOver.endProgram = [&] { handedOver << QStringLiteral("end"); };
    QTemporaryDir folder;
    ui::RecordingMessages messages;
    // The sink is in place before the window is built, and the recorder, declared first, is
    // destroyed after it.
    ui::ScopedMessageSink sink(messages);
    Form9002 welcome(session, handOver, folder.path(), LibreOfficeBackendName);
    welcome.show();

    EXPECT_FALSE(welcome.OpenAccountSetWorkbook(folder.filePath(QStringLiteral("01账套.xlsm"))));
    // Comparing the whole list fails on a second message as well as on none.
    EXPECT_EQ(messages.texts(), QStringList{reason});
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_EQ(session.binding.accountWorkbook, nullptr);
}

}  // namespace
}  // namespace lanhe
