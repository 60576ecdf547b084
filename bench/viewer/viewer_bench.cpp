// The sheet viewer over a voucher sheet of 100,000 lines: bringing the window up on it (tabs, grid, sizes
// and the first paint), which must stay under half a second, and repainting the grid after a scroll, which
// must stay well inside one frame for the sheet to scroll smoothly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include "gen/voucher_workbook.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace {

constexpr int kVoucherLines = 100'000;

// The workbook is written once and opened once per run; the benchmarks only show it.
embedded::EmbeddedApplication& applicationWithVouchers() {
    static QTemporaryDir folder;
    static embedded::EmbeddedApplication application;
    if (application.workbookCount() == 0) {
        const QString path = folder.filePath(QStringLiteral("凭证-100000.xlsx"));
        QString error;
        if (!embedded::ooxml::saveWorkbook(*bench::makeVoucherWorkbook(kVoucherLines), path,
                                           embedded::ooxml::FileFormat::Xlsx, &error))
            qFatal("could not write the voucher workbook: %s", qPrintable(error));
        application.open(path)->sheet(1)->cell(kVoucherLines / 2, 3).select();
    }
    return application;
}

void bringViewerUpOnVoucherSheet(benchmark::State& state) {
    embedded::EmbeddedApplication& application = applicationWithVouchers();
    for (auto _ : state) {
        embedded::viewer::SheetViewerWindow window(application);
        window.bringToFront();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.currentGrid()->grab());
    }
}
BENCHMARK(bringViewerUpOnVoucherSheet)->Unit(benchmark::kMillisecond);

void scrollVoucherSheet(benchmark::State& state) {
    embedded::EmbeddedApplication& application = applicationWithVouchers();
    embedded::viewer::SheetViewerWindow window(application);
    window.bringToFront();
    QApplication::processEvents();
    QTableView& view = window.currentGrid()->view();
    QScrollBar& scroll = *view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // A page down, wrapping at the end, and the repaint it causes.
        step = (step + 1) % 2000;
        scroll.setValue(scroll.maximum() / 2000 * step);
        benchmark::DoNotOptimize(view.viewport()->grab());
    }
}
BENCHMARK(scrollVoucherSheet)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's runner, started by main once Qt is up (windows need the application object, which must go
// before the program's exit handlers run).
#define main runBenchmarks
BENCHMARK_MAIN();
#undef main

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
