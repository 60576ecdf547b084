// Reading a voucher sheet and writing output blocks through the LibreOffice backend: one array call each
// way, whatever the size. Runs against the office on LANHE_OFFICE_PIPE when set, else starts a private
// headless office of its own; without LibreOffice it says so and skips.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "gen/voucher_workbook.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace {

using spreadsheet::CellBlock;

constexpr int kColumns = bench::kVoucherColumns;

// The office the benchmarks share and the folder of the workbook files they open.
struct BenchOffice {
    std::unique_ptr<libreoffice::HeadlessOffice> ownOffice;
    std::unique_ptr<libreoffice::LibreOfficeApplication> application;
    QTemporaryDir files;
};
BenchOffice* office = nullptr;

// The generated voucher workbook of that many lines, saved and opened in the office.
spreadsheet::Worksheet& openVoucherSheet(int rows) {
    const QString path = office->files.filePath(QStringLiteral("凭证%1.xlsx").arg(rows));
    if (!QFile::exists(path)) {
        QString error;
        if (!embedded::ooxml::saveWorkbook(*bench::makeVoucherWorkbook(rows), path,
                                           embedded::ooxml::FileFormat::Xlsx, &error))
            throw spreadsheet::SpreadsheetError(error);
    }
    return office->application->open(path)->sheetNamed(QStringLiteral("凭证表"));
}

void BM_ReadVoucherSheet(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    spreadsheet::Worksheet& sheet = openVoucherSheet(rows);
    const spreadsheet::Range range = sheet.range(QStringLiteral("A2")).resize(rows, kColumns);
    for (auto _ : state) {
        CellBlock read = range.values();
        benchmark::DoNotOptimize(read);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(rows) * kColumns,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
// The office's first read of a document it just loaded costs two to three times the later ones; the program
// reads an open voucher sheet again and again, so several reads are averaged.
BENCHMARK(BM_ReadVoucherSheet)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5);

// An output sheet as large as the voucher sheet and like it (half of its columns texts, most of them
// Chinese), written into a new sheet of another workbook.
void BM_WriteOutputBlock(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const CellBlock block =
        openVoucherSheet(rows).range(QStringLiteral("A2")).resize(rows, kColumns).values();
    spreadsheet::Workbook* workbook = office->application->addWorkbook();
    for (auto _ : state) {
        state.PauseTiming();
        spreadsheet::Worksheet* sheet = workbook->addSheet();
        state.ResumeTiming();
        sheet->range(QStringLiteral("A2")).resize(rows, kColumns).setValues(block);
        state.PauseTiming();
        sheet->remove();
        state.ResumeTiming();
    }
    workbook->close(false);
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(rows) * kColumns,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteOutputBlock)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The office named by LANHE_OFFICE_PIPE, else a private one; nullptr with the reason printed when none.
std::unique_ptr<BenchOffice> attachOffice() {
    auto bench = std::make_unique<BenchOffice>();
    QString pipe = qEnvironmentVariable("LANHE_OFFICE_PIPE");
    try {
        if (pipe.isEmpty()) {
            if (libreoffice::findOfficeProgram().isEmpty()) {
                std::fprintf(stderr, "LibreOffice is not installed: the benchmarks are skipped\n");
                return nullptr;
            }
            pipe = QStringLiteral("lanhe_bench_%1").arg(QCoreApplication::applicationPid());
            bench->ownOffice = std::make_unique<libreoffice::HeadlessOffice>(pipe);
        }
        bench->application = std::make_unique<libreoffice::LibreOfficeApplication>(pipe);
        bench->application->setDocumentsHidden(true);
        if (!bench->application->attach()) {
            std::fprintf(stderr, "no LibreOffice answers on pipe %s: the benchmarks are skipped\n",
                         qPrintable(pipe));
            return nullptr;
        }
    } catch (const spreadsheet::SpreadsheetError& error) {
        std::fprintf(stderr, "%s: the benchmarks are skipped\n", qPrintable(error.message()));
        return nullptr;
    }
    return bench;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::unique_ptr<BenchOffice> attached = attachOffice();
    if (!attached)
        return 0;
    office = attached.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    attached->application->quit();
    return 0;
}
