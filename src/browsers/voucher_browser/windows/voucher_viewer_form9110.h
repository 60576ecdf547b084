#pragma once
// The voucher viewer "凭证查询页": one voucher of "凭证表" laid out like a paper voucher (date, unit, number,
// its lines with totals and a warning when debits and credits differ), its attachment picture, and the jump
// to its row in the voucher sheet. It shows the voucher that the session's voucher locator names.

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace lanhe {
struct Session;
}

namespace browsers {

struct VoucherViewerLinks {
    // Minimises the account browser and the voucher list where they are open and visible.
    std::function<void()> minimiseBrowserWindows;
    // Opens a picture with the desktop's default program; false when it could not.
    std::function<bool(const QString& path)> openPicture;
};

class Form9110 : public QWidget {
    Q_OBJECT
  public:
    Form9110(lanhe::Session& session, VoucherViewerLinks links, QWidget* parent = nullptr);

    // Fills the voucher locator for the voucher line of this date and number and shows that voucher, also
    // when the viewer is open already: how the browser grids open a voucher.
    void showVoucher(const QDate& date, const QString& voucherNumber);
    // Shows the voucher the locator names now, filled afresh.
    void showFromLocator();

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QTableWidget* MSFlexGrid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

  private:
    void buildControls();
    void setUpGrid(int bodyRows);

    lanhe::Session& session_;
    VoucherViewerLinks links_;
};

// "未找到": the viewer's warning line for a voucher without lines, and the jump's message.
QString voucherNotFoundText();

}  // namespace browsers
