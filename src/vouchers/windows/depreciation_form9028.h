#pragma once
// The depreciation window: confirms the period of the fixed-asset register's report date, offers the
// voucher word and generates the depreciation voucher; "转到修改位置" takes the user to the report date.
// It works on the workbook of the last binding. Closing it shows the floating window.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace lanhe {
struct Session;
}

namespace vouchers {

class Form9028 : public QWidget {
    Q_OBJECT
  public:
    Form9028(lanhe::Session& session, std::function<void()> showFloatingWindow, QWidget* parent = nullptr);

    void showWindow();

    void Form_Load();
    void Command1_Click();
    void Label7_Click();
    void Form_QueryUnload();

    QString pzzx;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QRadioButton *Option1, *Option2;
    QPushButton* Command1;
    QPushButton* Label7;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    lanhe::Session& session_;
    std::function<void()> showFloatingWindow_;
};

}  // namespace vouchers
