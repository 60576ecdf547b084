#pragma once
// The standard window of re-initialisation: the four accounting standards, re-initialising the open account
// set for the chosen one, and, for a user who wants to keep the open workbook, fetching a blank workbook
// into the program folder instead.

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>

#include "accountset/template_fetch.h"
#include "workbook/account_set_file.h"
#include "workbook/standard_code.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lanhe {
struct Session;
}

namespace accountset {

struct StandardWindowLinks {
    std::function<void()> showMainPanel;
    std::function<void()> hideMainPanel;
    std::function<void()> showFloatingWindow;
};

class form9510 : public QWidget {
    Q_OBJECT
  public:
    form9510(lanhe::Session& session, TemplateSource source, QString programFolder, StandardWindowLinks links,
             QWidget* parent = nullptr);

    void Form_Load();
    // Re-initialises the open account set for the chosen standard.
    void Command1_Click();
    // A blank workbook into the program folder: .xlsm, .xls.
    void Command2_Click();
    void Command3_Click();
    // "关闭退出" closes the window as its close box does.
    void Command4_Click();

    workbook::StandardCode chosenStandard() const;

    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QLabel* Label1;
    QPushButton *Command1, *Command4;
    QFrame* Line1;
    QLabel *Label2, *Label3, *Label4, *Label5;
    QPushButton *Command2, *Command3;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void fetchBlankWorkbook(workbook::WorkbookFormat format);

    lanhe::Session& session_;
    TemplateSource source_;
    QString programFolder_;
    StandardWindowLinks links_;
    bool loaded_ = false;
};

}  // namespace accountset
