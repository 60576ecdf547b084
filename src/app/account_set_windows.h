#pragma once
// The windows of new account sets and re-initialisation (Form9003, Form9004, Form9500, form9510), each
// created on first use and existing once, with what they share: the new workbook's path and where templates
// come from.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "accountset/new_workbook_path.h"
#include "accountset/template_fetch.h"

namespace os {
class ProgramSettings;
}

namespace accountset {
class Form9003;
class Form9004;
class Form9500;
class form9510;
}  // namespace accountset

namespace lanhe {

struct Session;
class Form9002;

// The program's windows these windows lead to.
struct AccountSetWindowLinks {
    std::function<QWidget&()> mainPanel;
    std::function<void()> showFloatingWindow;
    std::function<Form9002&()> welcomeWindow;
    std::function<void()> endProgram;
    std::function<void()> showMacroModulePrompt;  // Form9006
    std::function<void(const QString& path)> accountSetOpened = {};
};

class AccountSetWindows {
  public:
    // New account sets are written into newSetFolder.
    AccountSetWindows(Session& session, os::ProgramSettings& settings, QString programFolder,
                      QString newSetFolder, QString backend, AccountSetWindowLinks links);
    ~AccountSetWindows();
    AccountSetWindows(const AccountSetWindows&) = delete;
    AccountSetWindows& operator=(const AccountSetWindows&) = delete;

    accountset::NewWorkbookPath& newWorkbookPath() { return newWorkbookPath_; }
    accountset::TemplateSource templateSource() const;

    // The new-account-set window (from the welcome window) and the gate of re-initialisation (from the
    // panel's "新建账套").
    void showNewAccountSet();
    void showReinitialisationGate();

    accountset::Form9003& form9003();
    accountset::Form9004& form9004();
    accountset::Form9500& form9500();
    accountset::form9510& standardWindow();

    // Whether Form9003 or Form9004 is on screen: either carries the program on without the welcome window.
    bool creationWindowVisible() const;

  private:
    Session& session_;
    os::ProgramSettings& settings_;
    QString programFolder_;
    QString newSetFolder_;
    QString backend_;
    AccountSetWindowLinks links_;
    accountset::NewWorkbookPath newWorkbookPath_;
    std::unique_ptr<accountset::Form9003> newAccountSet_;
    std::unique_ptr<accountset::Form9004> newWorkbook_;
    std::unique_ptr<accountset::Form9500> gate_;
    std::unique_ptr<accountset::form9510> standardWindow_;
};

// A blocking pause for a spreadsheet that runs the workbook's macros while it loads the workbook.
void pauseForSpreadsheet(std::chrono::milliseconds duration);

}  // namespace lanhe
