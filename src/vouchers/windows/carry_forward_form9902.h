#pragma once
// The carry-forward window "期末损益结转": the period (year and month lists), the voucher word, a button
// that shows the month in the voucher sheet, the chain of data checks to run first, and the button that
// generates the carry-forward voucher. Closing it shows the main panel again.

#include <QWidget>
#include <functional>

#include "balances/data_check_chain.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lanhe {
struct Session;
}

namespace vouchers {

struct CarryForwardWindowLinks {
    std::function<void()> showMainPanel;
    balances::DataCheckLinks checks;
};

class Form9902 : public QWidget {
    Q_OBJECT
  public:
    Form9902(lanhe::Session& session, CarryForwardWindowLinks links, QWidget* parent = nullptr);

    // Fills the lists and the voucher word from the last binding, then shows the window.
    void showWindow();

    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Form_Unload();

    // The voucher word of the voucher to generate.
    QString pzzx;

    QLabel *Label10, *Label6, *Label7;
    QComboBox *Combo1, *Combo2;
    QRadioButton *Option1, *Option2;
    QPushButton *Command1, *Command2, *Command3;
    QFrame *Line2, *Line3;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void setProgressEnd(int x2Twips);

    lanhe::Session& session_;
    CarryForwardWindowLinks links_;
};

}  // namespace vouchers
