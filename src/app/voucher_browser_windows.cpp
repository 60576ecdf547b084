#include "app/voucher_browser_windows.h"

#include <QWidget>

#include "app/panel/panel_actions.h"
#include "browsers/voucher_browser/windows/voucher_list_form9090.h"
#include "browsers/voucher_browser/windows/voucher_viewer_form9110.h"
#include "checks/windows/progress_form9800.h"
#include "platform/os/desktop.h"

namespace lanhe {

VoucherBrowserWindows::VoucherBrowserWindows(Session& session, VoucherBrowserLinks links)
    : session_(session), links_(std::move(links)) {}

VoucherBrowserWindows::~VoucherBrowserWindows() = default;

void VoucherBrowserWindows::provide(PanelActions& actions) {
    actions.provide(PanelAction::VoucherList, [this] { form9090().showList(); });
    actions.provideVisibility(PanelAction::VoucherList, [this] { return list_ && list_->isVisible(); });
}

browsers::Form9110& VoucherBrowserWindows::form9110() {
    if (!viewer_) {
        viewer_ = std::make_unique<browsers::Form9110>(
            session_,
            browsers::VoucherViewerLinks{.minimiseBrowserWindows = [this] { minimiseBrowserWindows(); },
                                         .openPicture = &os::openWithDesktop});
    }
    return *viewer_;
}

browsers::Form9090& VoucherBrowserWindows::form9090() {
    if (!list_) {
        list_ = std::make_unique<browsers::Form9090>(
            session_,
            browsers::VoucherListLinks{
                .showMainPanel = [this] { links_.mainPanel().show(); },
                .hideMainPanel = [this] { links_.mainPanel().hide(); },
                .showVoucher = [this](const QDate& date,
                                      const QString& number) { showVoucher(date, number); },
                // The progress window keeps the checks' caption; the list's own stands only while it loads.
                .showProgress =
                    [this](const QString& caption, const QString& text) {
                        checks::Form9800& progress = links_.progressWindow();
                        progressCaption_ = progress.windowTitle();
                        progress.setWindowTitle(caption);
                        progress.showStep(text);
                    },
                .closeProgress =
                    [this] {
                        checks::Form9800& progress = links_.progressWindow();
                        progress.close();
                        progress.setWindowTitle(progressCaption_);
                    },
            });
    }
    return *list_;
}

void VoucherBrowserWindows::showVoucher(const QDate& date, const QString& voucherNumber) {
    form9110().showVoucher(date, voucherNumber);
}

void VoucherBrowserWindows::minimiseBrowserWindows() {
    if (links_.minimiseAccountBrowser)
        links_.minimiseAccountBrowser();
    if (list_ && list_->isVisible())
        list_->showMinimized();
}

}  // namespace lanhe
