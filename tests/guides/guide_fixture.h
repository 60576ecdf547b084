#pragma once
// What the tests of the guide pages share: settings in a temporary folder, the recorded messages, the
// browser's stand-in, and links that note which window each page hands over to.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "guides/windows/guide_links.h"
#include "platform/os/program_settings.h"
#include "platform/os/url_recorder.h"
#include "platform/ui/message_box.h"

namespace guides::testing {

class GuidePageTest : public ::testing::Test {
  protected:
    GuidePageTest() {
        links.showMainPanel = note("Form9000");
        links.hideMainPanel = note("hide Form9000");
        links.minimiseMainPanel = note("minimise Form9000");
        links.showBooksTab = note("Form9000.Label7_Click");
        links.showReportsTab = note("Form9000.Label6_Click");
        links.showSettingsHub = note("Form9900");
        links.showFloatingWindow = note("Form9001");
        links.showCheckWindow = note("Form9200");
        links.showWelcomeWindow = note("Form9002");
        links.showNewAccountSet = note("Form9003");
        links.showMacroModulePrompt = note("Form9006");
    }

    std::function<void()> note(const char* window) {
        return [this, window] { handedOver << QString::fromUtf8(window); };
    }

    // The addresses the pages handed to the browser, in order.
    QStringList opened() const {
        QStringList addresses;
        for (const QUrl& url : browser.opened())
            addresses << url.toString();
        return addresses;
    }

    QTemporaryDir folder;
    os::ProgramSettings settings{folder.filePath(QStringLiteral("lanhe.ini"))};
    GuideLinks links;
    QStringList handedOver;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    testing_os::UrlRecorder browser{
        {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")}};
};

}  // namespace guides::testing
