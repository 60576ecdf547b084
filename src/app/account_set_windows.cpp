/*
 * Creates the windows for new account sets and re-initialisation on first request and keeps them
 * until this object goes. An accessor tests its pointer, builds the window with its links if there
 * is none, and returns the same window from then on. The windows reach each other and the rest of
 * the program through callbacks, so opening one does not build the next until its link runs.
 * Form9003 and Form9004 are both given newWorkbookPath_. Addresses taken from the settings are
 * read while a window is built, so a later change to them does not reach a window that already
 * exists.
 */
#include "app/account_set_windows.h"

#include <QThread>

#include "accountset/windows/new_account_set_form9003.h"
#include "accountset/windows/new_workbook_form9004.h"
#include "accountset/windows/reinitialisation_gate_form9500.h"
#include "accountset/windows/standard_choice_form9510.h"
#include "accountset/windows/welcome_form9002.h"
#include "platform/os/desktop.h"
#include "platform/os/program_settings.h"

namespace lanhe {

AccountSetWindows::AccountSetWindows(Session& session, os::ProgramSettings& settings, QString programFolder,
                                     QString newSetFolder, QString backend, AccountSetWindowLinks links)
    : session_(session),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      newSetFolder_(std::move(newSetFolder)),
      backend_(std::move(backend)),
      links_(std::move(links)) {}

// Defined here because the header only declares the window classes, and unique_ptr needs the
// complete types to delete them.
AccountSetWindows::~AccountSetWindows() = default;

accountset::TemplateSource AccountSetWindows::templateSource() const {
    return accountset::templateSourceFor(settings_.templateServerAddress());
}

void AccountSetWindows::showNewAccountSet() {
    form9003().show();
}

void AccountSetWindows::showReinitialisationGate() {
    form9500().show();
}

accountset::Form9003& AccountSetWindows::form9003() {
    if (!newAccountSet_) {
        // The links capture this, so the object must stay where it is while its windows live; the
        // header deletes copying for that reason.
        newAccountSet_ = std::make_unique<accountset::Form9003>(
            templateSource(), newSetFolder_, newWorkbookPath_,
            accountset::NewAccountSetLinks{
                .showWelcome = [this] { links_.welcomeWindow().show(); },
                .showNewWorkbookWindow = [this] { form9004().show(); },
                .openWebAddress = [](const QString& address) { return os::openWebAddress(address); },
            },
            settings_.officeInstallerPageAddress());
    }
    return *newAccountSet_;
}

accountset::Form9004& AccountSetWindows::form9004() {
    if (!newWorkbook_) {
        newWorkbook_ = std::make_unique<accountset::Form9004>(
            session_, newWorkbookPath_, backend_,
            accountset::NewWorkbookWindowLinks{
                .reloadWelcome =
                    [this] {
                        // The order matters: unload() takes effect at the next showing, and show()
                        // on a window still visible brings no new show event, so the list would
                        // keep its old files.
                        Form9002& welcome = links_.welcomeWindow();
                        welcome.close();
                        welcome.unload();
                        welcome.show();
                    },
                .endProgram = links_.endProgram,
                .showFloatingWindow = links_.showFloatingWindow,
                .showMainPanel = [this] { links_.mainPanel().show(); },
                .showMacroModulePrompt = links_.showMacroModulePrompt,
                .openWebAddress = [](const QString& address) { return os::openWebAddress(address); },
                .pause = pauseForSpreadsheet,
                .accountSetOpened = links_.accountSetOpened,
            },
            accountset::NewWorkbookHelpAddresses{
                .macroModule = settings_.macroGuideAddress(),
                .tutorialArchive = settings_.tutorialArchiveAddress(),
                .homePage = settings_.homePageAddress(),
            });
    }
    return *newWorkbook_;
}

accountset::Form9500& AccountSetWindows::form9500() {
    if (!gate_) {
        gate_ = std::make_unique<accountset::Form9500>(accountset::ReinitialisationGateLinks{
            .showMainPanel = [this] { links_.mainPanel().show(); },
            .showStandardWindow = [this] { standardWindow().show(); },
        });
    }
    return *gate_;
}

accountset::form9510& AccountSetWindows::standardWindow() {
    if (!standardWindow_) {
        standardWindow_ =
            std::make_unique<accountset::form9510>(session_, templateSource(), programFolder_,
                                                   accountset::StandardWindowLinks{
                                                       .showMainPanel = [this] { links_.mainPanel().show(); },
                                                       .hideMainPanel = [this] { links_.mainPanel().hide(); },
                                                       .showFloatingWindow = links_.showFloatingWindow,
                                                   });
    }
    return *standardWindow_;
}

// Tests the pointers first, so that asking never creates a window. A minimised window still counts
// as visible in Qt.
bool AccountSetWindows::creationWindowVisible() const {
    return (newAccountSet_ && newAccountSet_->isVisible()) || (newWorkbook_ && newWorkbook_->isVisible());
}

// Blocks the calling thread, which handles no events meanwhile. The duration must not be negative,
// as the cast to unsigned would turn it into a very long wait.
void pauseForSpreadsheet(std::chrono::milliseconds duration) {
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}

}  // namespace lanhe
