#include <QApplication>

#include "app/program_context.h"
#include "platform/ui/qt_translations.h"

int main(int argc, char** argv) {
    ui::preferChineseDates();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lanhe"));
    QApplication::setApplicationDisplayName(QStringLiteral("澜禾记账助手"));
    ui::installQtTranslations(app);
    // Closing the main panel ends the program on purpose (storing the floating window's place first); the
    // floating window alone never keeps it running.
    QApplication::setQuitOnLastWindowClosed(false);
    lanhe::ProgramContext program;
    program.start();
    return QApplication::exec();
}
