#pragma once
// The account-name refresh window "根据凭证表科目代码自动刷新科目名称：": the start and end rows, a button
// that fills them with every voucher row and the button that refreshes the names of column E. The import
// calls the two buttons' handlers without showing it. Closing it shows the main panel again.

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace vouchers {

class Form9914 : public QWidget {
    Q_OBJECT
  public:
    Form9914(lanhe::Session& session, std::function<void()> showMainPanel, QWidget* parent = nullptr);

    void showWindow();

    // Public: the import runs Command2_Click, then Command1_Click.
    void Command2_Click();
    void Command1_Click();
    void Form_Unload();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *Text1, *Text2;
    QPushButton *Command1, *Command2;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    lanhe::Session& session_;
    std::function<void()> showMainPanel_;
};

}  // namespace vouchers
