#include "ledgers/windows/ledger_export_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

namespace lanhe {

LedgerExportProgressWindow::LedgerExportProgressWindow(QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(QStringLiteral("正在准备导出明细账……"),
                                                QStringLiteral("取消"), 0, 1, parent)) {
    dialog_->setObjectName(QStringLiteral("LedgerExportProgress"));
    dialog_->setWindowTitle(QStringLiteral("导出电子账本"));
    // Application-modal: the panel and the floating window must not start another operation meanwhile.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // A small account set is done before the window would be worth showing.
    dialog_->setMinimumDuration(500);
}

LedgerExportProgressWindow::~LedgerExportProgressWindow() = default;

bool LedgerExportProgressWindow::advance(int done, int total, const QString& nextEntry) {
    dialog_->setMaximum(std::max(total, 1));
    dialog_->setValue(done);
    dialog_->setLabelText(done < total ? QStringLiteral("正在导出明细账（%1/%2）：%3")
                                             .arg(done + 1)
                                             .arg(total)
                                             .arg(nextEntry.simplified())
                                       : QStringLiteral("正在保存明细账文件……"));
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

}  // namespace lanhe
