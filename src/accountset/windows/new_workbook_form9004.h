#pragma once
// The window that follows the creation of a new account set: it names the new file, explains what the
// workbook needs to run its macros, and opens the workbook (through the one opening procedure) or ends the
// program.

#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>

#include "accountset/new_workbook_path.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace accountset {

struct NewWorkbookWindowLinks {
    // Unloads the welcome window and shows it afresh, so its list holds the new workbook.
    std::function<void()> reloadWelcome;
    std::function<void()> endProgram;
    std::function<void()> showFloatingWindow;
    std::function<void()> showMainPanel;
    std::function<void()> showMacroModulePrompt;
    std::function<bool(const QString&)> openWebAddress;
    std::function<void(std::chrono::milliseconds)> pause;
    std::function<void(const QString& path)> accountSetOpened = {};
};

// The pages the window's links open.
struct NewWorkbookHelpAddresses {
    QString macroModule;      // the WPS spreadsheet's macro module
    QString tutorialArchive;  // the tutorial in Word
    QString homePage;         // tutorials and demonstration videos
};

class Form9004 : public QWidget {
    Q_OBJECT
  public:
    Form9004(lanhe::Session& session, NewWorkbookPath& newWorkbookPath, QString preferredBackend,
             NewWorkbookWindowLinks links, NewWorkbookHelpAddresses addresses, QWidget* parent = nullptr);

    void Form_Load();
    // Opens the new workbook.
    void Command1_Click();
    // Ends the program without opening anything.
    void Command2_Click();
    void Label4_Click();
    void Label14_Click();
    void Label15_Click();

    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    QFrame* Line1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label19;
    QCheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;
    QFrame* Line2;
    // What the macro and vba lines above mean on this computer.
    QLabel* macroFreeNote;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void openPage(const QString& address);
    void linksResting();

    lanhe::Session& session_;
    NewWorkbookPath& newWorkbookPath_;
    QString preferredBackend_;
    NewWorkbookWindowLinks links_;
    NewWorkbookHelpAddresses addresses_;
    bool loaded_ = false;
};

}  // namespace accountset
