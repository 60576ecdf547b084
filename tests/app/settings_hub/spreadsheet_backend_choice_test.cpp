// The choice of the spreadsheet an account set opens in: kept in the program settings, in force at the next
// opening, and disabled with its reason where no office can serve.

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/panel/settings_hub_form9900.h"
#include "app/program_context.h"
#include "app/spreadsheet_backend_choice.h"
#include "platform/ui/message_box.h"
#include "session/spreadsheet_backends.h"

namespace lanhe {
namespace {

// These tests follow the choice from the reason why LibreOffice can't serve, through the widget
// with its two options, to the registry of backends that an opening uses. An empty reason means
// that LibreOffice can be chosen; a non-empty one disables its option and is shown as the note. A
// click stores the choice in the ini file and tells a callback, through which the running program
// changes its chosen backend. This first test makes one of the three conditions fail at a time.
TEST(SpreadsheetBackendChoice, ReasonNamesWhatIsMissing) {
    const QString soffice = QStringLiteral("/usr/bin/soffice");
    EXPECT_TRUE(libreOfficeUnavailableReason(false, soffice, true).contains(QStringLiteral("编译")));
    EXPECT_TRUE(
        libreOfficeUnavailableReason(true, QString(), true).contains(QStringLiteral("没有找到 LibreOffice")));
    EXPECT_TRUE(libreOfficeUnavailableReason(true, soffice, false).contains(QStringLiteral("不能显示窗口")));
    EXPECT_TRUE(libreOfficeUnavailableReason(true, soffice, true).isEmpty());
}

TEST(SpreadsheetBackendChoice, ChoiceIsStoredAndHeard) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ini = folder.filePath(QStringLiteral("lanhe.ini"));
    os::ProgramSettings settings(ini);
    std::vector<os::SpreadsheetBackend> heard;
    // The empty second argument is the reason, so LibreOffice is on offer. The callback collects
    // the choices in the order they are heard.
    SpreadsheetBackendChoice choice(settings, {},
                                    [&](os::SpreadsheetBackend backend) { heard.push_back(backend); });
    // Nothing is stored in the new ini file yet, and the embedded spreadsheet is the default.
    EXPECT_TRUE(choice.embeddedOption->isChecked());
    EXPECT_TRUE(choice.libreOfficeOption->isEnabled());

    choice.libreOfficeOption->click();
    // A new ProgramSettings reads the file again, so this proves that the click reached the disk
    // and not just the settings object in memory.
    EXPECT_EQ(os::ProgramSettings(ini).spreadsheetBackend(), os::SpreadsheetBackend::LibreOffice);
    choice.embeddedOption->click();
    EXPECT_EQ(os::ProgramSettings(ini).spreadsheetBackend(), os::SpreadsheetBackend::Embedded);
    // Exactly two entries: each click is heard once, and showing the stored choice at construction
    // is not reported as a choice.
    EXPECT_EQ(heard, (std::vector{os::SpreadsheetBackend::LibreOffice, os::SpreadsheetBackend::Embedded}));

    // A second window over the same file shows what was stored.
    ASSERT_TRUE(settings.setSpreadsheetBackend(os::SpreadsheetBackend::LibreOffice));
    SpreadsheetBackendChoice again(settings, {}, {});
    EXPECT_TRUE(again.libreOfficeOption->isChecked());
}

// An empty path means that no office was found. The reason text built from it must appear
// unchanged in the note.
TEST(SpreadsheetBackendChoice, WithoutAnOfficeTheLibreOfficeChoiceIsDisabledWithItsReason) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    os::ProgramSettings settings(folder.filePath(QStringLiteral("lanhe.ini")));
    const QString reason = libreOfficeUnavailableReason(true, QString(), true);
    SpreadsheetBackendChoice choice(settings, reason, {});
    EXPECT_FALSE(choice.libreOfficeOption->isEnabled());
    EXPECT_TRUE(choice.embeddedOption->isChecked());
    EXPECT_EQ(choice.noteLabel->text(), reason);
}

// An opening without a named backend starts the one chosen last, not the one of the program's start.
TEST(SpreadsheetBackendChoice, NextOpeningStartsTheChosenBackend) {
    // The registered backends only note their names when started and return no application, which
    // is enough to see which one startNew() picked.
    SpreadsheetBackends backends;
    QStringList started;
    for (const QString& name : {EmbeddedBackendName, LibreOfficeBackendName})
        backends.add({.name = name, .running = {}, .start = [&started, name]() -> spreadsheet::Application* {
                          started << name;
                          return nullptr;
                      }});
    // Traced in order: Embedded is chosen and started, then LibreOffice is chosen and started. The
    // last call names Embedded itself, which overrides the current choice for that opening.
    backends.choose(EmbeddedBackendName);
    backends.startNew();
    backends.choose(LibreOfficeBackendName);
    backends.startNew();
    backends.startNew(EmbeddedBackendName);
    EXPECT_EQ(started, (QStringList{EmbeddedBackendName, LibreOfficeBackendName, EmbeddedBackendName}));
}

TEST(SpreadsheetBackendChoice, SettingsHubOffersItAndTheProgramFollowsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    const QString ini = folder.filePath(QStringLiteral("lanhe.ini"));
    // Stored before the program is built, so the chosen backend checked below can only come from
    // the ini file and not from the default.
    ASSERT_TRUE(os::ProgramSettings(ini).setSpreadsheetBackend(os::SpreadsheetBackend::LibreOffice));
    ProgramContext program(os::ProgramSettings(ini), folder.path());
    EXPECT_EQ(program.session().spreadsheetBackends.chosen(), LibreOfficeBackendName);

    auto* choice =
        program.form9900().findChild<SpreadsheetBackendChoice*>(QStringLiteral("SpreadsheetBackendChoice"));
    ASSERT_NE(choice, nullptr);
    // The choice must end within the hub's height, or its lower part would be cut off.
    EXPECT_LE(choice->geometry().bottom(), program.form9900().height());
    EXPECT_TRUE(choice->libreOfficeOption->isChecked());
    // One click must change both the running session, for the next opening, and the ini file, for
    // the next start.
    choice->embeddedOption->click();
    EXPECT_EQ(program.session().spreadsheetBackends.chosen(), EmbeddedBackendName);
    EXPECT_EQ(os::ProgramSettings(ini).spreadsheetBackend(), os::SpreadsheetBackend::Embedded);
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
}  // namespace lanhe
