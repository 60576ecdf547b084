// Writes a picture of the embedded application's window after the trial balance is built on the sample
// account set, for checking by eye that the viewer shows "科目余额表" in front with its fills and groups.
// Usage: lanhe_viewer_screenshot OUTPUT.png (any Qt platform; under Xvfb with QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <cstdio>

#include "balances/trial_balance_sheet.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/viewer/application_window.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "templates/data/sample_account_set.h"
#include "templates/generator/account_set_workbook.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    ui::ConsoleMessages console;
    ui::ScopedMessageSink sink(console);
    embedded::EmbeddedApplication application;
    embedded::viewer::ApplicationWindow window(application);
    try {
        spreadsheet::Workbook& workbook =
            templates::generator::buildSampleWorkbook(application, QStringLiteral("kestroby"));
        const balances::ReportSheetOutcome outcome = balances::produceTrialBalanceSheet(
            workbook, {QStringLiteral("示例账套"), lanhe::monthPeriod(templates::SampleYear, 12), {}});
        if (!outcome.written()) {
            std::fprintf(stderr, "the trial balance was not written\n");
            return 1;
        }
    } catch (const spreadsheet::SpreadsheetError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    application.bringToFront();
    embedded::viewer::SheetViewerWindow& viewer = window.window();
    viewer.resize(1280, 800);
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    const QTabWidget& tabs = viewer.sheetTabs();
    std::printf("front tab: %s\n", qPrintable(tabs.tabText(tabs.currentIndex())));
    if (!viewer.grab().toImage().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
