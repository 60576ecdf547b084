#pragma once
// The financial-indicator window: the analysis year and whether to include the cash-flow indicator; its
// button builds the indicator table with its statements into a new workbook saved beside the account set.
// Whenever it closes it hands back to the main panel and the floating window.

#include <QDate>
#include <QWidget>
#include <functional>

#include "balances/data_check_chain.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace statements {

struct IndicatorWindowLinks {
    // Form_QueryUnload: the floating window shown and the main panel shown minimised.
    std::function<void()> handBack;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The data checks offered when an exported balance sheet does not balance.
    balances::DataCheckLinks checks;
};

class Form9082 : public QWidget {
    Q_OBJECT
  public:
    Form9082(lanhe::Session& session, IndicatorWindowLinks links, QWidget* parent = nullptr);

    void showWindow();

    void Form_Load();
    void Command3_Click();
    void Form_QueryUnload();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit* Text4;
    QCheckBox* Check1;
    QPushButton* Command3;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showAsNote(bool note);

    lanhe::Session& session_;
    IndicatorWindowLinks links_;
};

}  // namespace statements
