#pragma once
// The check-and-repair window Form9200 "数据检查与格式修复": the chart and voucher checks and repairs, the
// balance check, the environment check, the one-click chain that runs them all, the way to the workbook
// upgrade and the template removal. Its check operations are public so that other windows run them without
// showing it; the checks themselves live beside it (check_operations.h) and touch no widget.

#include <QWidget>
#include <functional>

#include "checks/check_operations.h"

class QLabel;
class QPushButton;

namespace lanhe {
struct Session;
}

namespace checks {

struct Form9200Links {
    std::function<void()> showMainPanel;        // Form9000, when this window unloads
    std::function<void()> openWorkbookUpgrade;  // Form9911, shown modeless
};

class Form9200 : public QWidget {
    Q_OBJECT
  public:
    Form9200(lanhe::Session& session, Form9200Links links, QWidget* parent = nullptr);

    // Public operations: each runs to its end and returns however the check ended.
    void Command1_Click();  // chart data check
    void Command2_Click();  // chart format repair
    void Command3_Click();  // voucher format repair
    void Command4_Click();  // voucher data check
    void Command5_Click();  // balance check
    void Command8_Click();  // environment check

    void Command6_Click();  // to the workbook upgrade
    void Command7_Click();  // one-click chain
    void Command9_Click();  // template removal
    void Label11_Click();   // size toggle
    void Form_Load();

    // The window's size and place in twips, as its steps set them.
    int widthTwips() const { return widthTwips_; }
    int heightTwips() const { return heightTwips_; }

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11, *Label12, *Label14, *Label15;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8,
        *Command9;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void setSizeTwips(int width, int height);
    void placeNearCorner();
    void centre();
    CheckWindowHooks hooks(QPushButton* button = nullptr, const QString& caption = {});

    lanhe::Session& session_;
    Form9200Links links_;
    int widthTwips_ = 0;
    int heightTwips_ = 0;
};

}  // namespace checks
