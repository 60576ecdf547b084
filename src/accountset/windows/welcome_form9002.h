#pragma once
// The welcome window: where a user without an open account set begins. It lists the account sets opened
// last, then the workbooks kept in the program folder, and opens the chosen one (or a workbook file
// anywhere), leads to a new blank account set, downloads and opens the sample account set, and links to the
// tutorials.

#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>

#include "accountset/account_set_opening.h"
#include "accountset/new_workbook_path.h"
#include "accountset/template_fetch.h"

class QLabel;
class QListWidget;
class QPushButton;
class QFrame;

namespace lanhe {

struct Session;

// What the welcome window hands over to: the program's other windows and its end.
struct WelcomeHandOver {
    std::function<void()> showFloatingWindow;  // Form9001
    std::function<void()> showMainPanel;       // Form9000
    // Whether a window that carries the program on is visible (the main panel, the new-account-set
    // windows); closing the welcome window without one ends the program.
    std::function<bool()> programWindowVisible;
    std::function<void()> endProgram;
    std::function<void()> showNewAccountSet;  // Form9003
    // Form9009, for a program folder without a workbook; without it the new account set starts at once.
    std::function<void()> showFirstUseWizard;
    std::function<void()> showHelpDownloads;      // Form9005
    std::function<void()> showWorkbookUpgrade;    // Form9911
    std::function<void()> showMacroModulePrompt;  // Form9006
    std::function<void(std::chrono::milliseconds)> pause;
    // An account set was opened (remembered for the list); the sets remembered, the latest first.
    std::function<void(const QString& path)> accountSetOpened = {};
    std::function<QStringList()> recentAccountSets = {};
};

// Where the welcome window fetches the sample and finds the tutorials.
struct WelcomeSources {
    accountset::TemplateSource templates;
    QString tutorialPageAddress;  // tutorials and demonstration videos
};

class Form9002 : public QWidget {
    Q_OBJECT
  public:
    // programFolder holds the account-set workbooks the list offers; preferredBackend names the backend
    // that a new spreadsheet instance starts in.
    // newWorkbookPath is the program's shared one; without it the window keeps its own.
    Form9002(Session& session, WelcomeHandOver handOver, QString programFolder, QString preferredBackend,
             WelcomeSources sources = {}, accountset::NewWorkbookPath* newWorkbookPath = nullptr,
             QWidget* parent = nullptr);

    void Form_Load();
    // Opens the workbook selected in the list.
    void Command1_Click();
    // New blank account set.
    void Command2_Click();
    // Downloads the sample account set and offers to open it.
    void Command5_Click();
    // Opens a workbook file the user chooses.
    void chooseFileButton_Click();
    // Tutorials, demonstration videos, shared material.
    void Label3_Click();
    void Label4_Click();
    void Label6_Click();

    // Opens the workbook at this path, binds to it and hands over to the main panel; on failure the user
    // is told why and the welcome window stays. Returns whether the hand-over happened.
    bool OpenAccountSetWorkbook(const QString& path,
                                accountset::OpeningVariant variant = accountset::OpeningVariant::List);

    // The welcome window loads afresh at its next showing (its list then holds new files).
    void unload();

    // The file dialog of chooseFileButton_Click; a test puts in its own answer.
    std::function<QString(QWidget*)> chooseFile;
    // Where the sample account set's copy goes when the list offers it (the documents folder).
    std::function<QString()> sampleFolder;
    // Opens a web page in the browser; a test records the address instead.
    std::function<bool(const QString&)> openWebAddress;

    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Label2;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command5;
    QPushButton* chooseFileButton;
    QFrame* Line1;
    QLabel* Label1;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void offerFirstSteps();
    int listedWorkbookCount() const;
    void openTutorialPage();
    void restingLook();

    Session& session_;
    WelcomeHandOver handOver_;
    QString programFolder_;
    QString preferredBackend_;
    WelcomeSources sources_;
    accountset::NewWorkbookPath ownNewWorkbookPath_;
    accountset::NewWorkbookPath& newWorkbookPath_;
    bool loaded_ = false;
};

}  // namespace lanhe
