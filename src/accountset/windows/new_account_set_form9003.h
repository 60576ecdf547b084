#pragma once
// The window that creates the workbook of a new account set: the user chooses the file format and the
// accounting standard, the window fetches the matching blank template into the program folder under a new
// time-stamped name and hands over to the window that opens it (Form9004); a failed fetch goes back to the
// welcome window.

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>

#include "accountset/new_account_set_plan.h"
#include "accountset/new_workbook_path.h"
#include "accountset/template_fetch.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace accountset {

struct NewAccountSetLinks {
    std::function<void()> showWelcome;            // Form9002
    std::function<void()> showNewWorkbookWindow;  // Form9004
    std::function<bool(const QString&)> openWebAddress;
};

class Form9003 : public QWidget {
    Q_OBJECT
  public:
    Form9003(TemplateSource source, QString programFolder, NewWorkbookPath& newWorkbookPath,
             NewAccountSetLinks links, QString officeInstallerPageAddress, QWidget* parent = nullptr);

    void Form_Load();
    // Start: fetch the template of the chosen format and standard.
    void Command1_Click();
    // The office installer page.
    void Label11_Click();

    // The format and standard the options stand at.
    TemplateChoice choice() const;

    // 1 from the moment the start is pressed: the window then closes by its own action and does not send
    // the user back to the welcome window.
    int x173 = 0;
    // The time the new file is stamped with; a test fixes it.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    QLabel* Label1;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QLabel* Label5;
    QLabel* Label11;
    QRadioButton* Option2;
    QLabel* Label8;
    QGroupBox* Frame2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QPushButton* Command1;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void linkResting();

    TemplateSource source_;
    QString programFolder_;
    NewWorkbookPath& newWorkbookPath_;
    NewAccountSetLinks links_;
    QString officeInstallerPageAddress_;
    bool loaded_ = false;
};

}  // namespace accountset
