#include "app/main_window.h"

#include <QLabel>

namespace lanhe {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("澜禾记账助手"));
    auto* label = new QLabel(QStringLiteral("澜禾记账助手"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(480, 320);
}

}  // namespace lanhe
