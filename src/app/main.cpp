#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lanhe"));
    QApplication::setApplicationDisplayName(QStringLiteral("澜禾记账助手"));
    lanhe::MainWindow window;
    window.show();
    return app.exec();
}
