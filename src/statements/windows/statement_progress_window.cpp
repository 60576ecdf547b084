/*
 * Wraps a modal progress dialog that a long run on the interface thread updates between its steps.
 */
#include "statements/windows/statement_progress_window.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

namespace statements {

StatementProgressWindow::StatementProgressWindow(QWidget* parent, const QString& title)
    : dialog_(std::make_unique<QProgressDialog>(QStringLiteral("计算中，请等待 ..."), QStringLiteral("取消"),
                                                0, 1, parent)) {
    dialog_->setObjectName(QStringLiteral("StatementProgress"));
    dialog_->setWindowTitle(title);
    // Application-modal: the panel and the floating window must not start another operation meanwhile.
    dialog_->setWindowModality(Qt::ApplicationModal);
    // Otherwise the dialog would reset and hide itself on reaching its maximum.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
}

StatementProgressWindow::~StatementProgressWindow() = default;

bool StatementProgressWindow::advance(int done, int total, const QString& caption) {
    // A maximum of 0 would turn the bar into a busy indicator.
    dialog_->setMaximum(std::max(total, 1));
    dialog_->setValue(done);
    // With done = 2 of 12 the label reads 3/12.
    dialog_->setLabelText(done < total ? QStringLiteral("%1（%2/%3）").arg(caption).arg(done + 1).arg(total)
                                       : caption);
    // Delivers a waiting cancel click before the flag is read.
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

}  // namespace statements
