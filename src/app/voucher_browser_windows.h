#pragma once
// The voucher list Form9090 and the voucher viewer Form9110 of one program run, each created on first use
// and existing once, with what they reach of the rest of the program: the main panel, the progress window
// and the other browser windows that the viewer's jump minimises.

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace browsers {
class Form9090;
class Form9110;
}  // namespace browsers
namespace checks {
class Form9800;
}

namespace lanhe {

struct Session;
class PanelActions;

struct VoucherBrowserLinks {
    std::function<QWidget&()> mainPanel;
    std::function<checks::Form9800&()> progressWindow;
    // Minimises the account browser when it is open and visible; empty while there is none.
    std::function<void()> minimiseAccountBrowser;
};

class VoucherBrowserWindows {
  public:
    VoucherBrowserWindows(Session& session, VoucherBrowserLinks links);
    ~VoucherBrowserWindows();
    VoucherBrowserWindows(const VoucherBrowserWindows&) = delete;
    VoucherBrowserWindows& operator=(const VoucherBrowserWindows&) = delete;

    // The panel's "10、凭证列表" opens the voucher list.
    void provide(PanelActions& actions);

    browsers::Form9090& form9090();
    browsers::Form9110& form9110();
    // Shows the voucher of this line's date and number in the viewer: how every browser grid opens one.
    void showVoucher(const QDate& date, const QString& voucherNumber);

  private:
    void minimiseBrowserWindows();

    Session& session_;
    VoucherBrowserLinks links_;
    std::unique_ptr<browsers::Form9110> viewer_;
    std::unique_ptr<browsers::Form9090> list_;
    QString progressCaption_;
};

}  // namespace lanhe
