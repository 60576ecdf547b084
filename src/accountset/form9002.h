#pragma once
// The welcome window: where a user without an open account set begins. This is its least form: open one
// of the workbooks kept in the program folder, or choose a workbook file anywhere, and hand over to the
// main panel bound to it. New and sample account sets, links and the macro checks come with its full form.

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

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
};

class Form9002 : public QWidget {
    Q_OBJECT
  public:
    // programFolder holds the account-set workbooks the list offers; preferredBackend names the backend
    // that a new spreadsheet instance starts in.
    Form9002(Session& session, WelcomeHandOver handOver, QString programFolder, QString preferredBackend,
             QWidget* parent = nullptr);

    void Form_Load();
    // Opens the workbook selected in the list.
    void Command1_Click();
    // Opens a workbook file the user chooses.
    void chooseFileButton_Click();

    // Opens the workbook at this path, binds to it and hands over to the main panel; on failure the user
    // is told why and the welcome window stays. Returns whether the hand-over happened.
    bool OpenAccountSetWorkbook(const QString& path);

    // The file dialog of chooseFileButton_Click; a test puts in its own answer.
    std::function<QString(QWidget*)> chooseFile;

    QLabel* Label5;
    QLabel* Label2;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* chooseFileButton;
    QLabel* Label1;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    Session& session_;
    WelcomeHandOver handOver_;
    QString programFolder_;
    QString preferredBackend_;
    bool loaded_ = false;
};

}  // namespace lanhe
