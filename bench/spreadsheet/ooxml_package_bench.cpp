// Opening and saving voucher workbooks of 100,000 and 1,000,000 lines: time, resident memory per non-empty
// cell of the loaded workbook (growth of /proc/self/statm over the load, divided by the cells), and the time
// of an opening against zlib inflating the largest part alone, measured in turn in the same run
// (vs_zlib_inflate), the same for the CPU time of the whole process (cpu_vs_zlib_inflate); saving unchanged
// (parts copied as read) and changed, and a round trip of an unchanged workbook against opening it alone
// (vs_open). Every run gives its wall time and, beside it, the CPU time of all the process's threads.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>

#include "gen/account_set_generator.h"
#include "gen/voucher_workbook.h"
#include "largest_part.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace {

using embedded::model::Cell;
using embedded::model::CellKind;

long residentBytes() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(statm);
    return resident * sysconf(_SC_PAGESIZE);
}

// The workbooks are written once per run, into a folder removed at exit.
QString voucherFile(int rows) {
    static QTemporaryDir folder;
    static std::map<int, QString> paths;
    if (auto it = paths.find(rows); it != paths.end())
        return it->second;
    const QString path = folder.filePath(QStringLiteral("vouchers-%1.xlsx").arg(rows));
    QString error;
    if (!embedded::ooxml::saveWorkbook(*bench::makeVoucherWorkbook(rows), path,
                                       embedded::ooxml::FileFormat::Xlsx, &error))
        return {};
    malloc_trim(0);
    return paths[rows] = path;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds of the whole process, all threads: a machine under load stretches wall time, not these.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Spent {
    double wall = 0;
    double cpu = 0;
};

// Inflates the part with zlib once; called with the benchmark's timing paused, after each opening.
Spent zlibInflate(const bench::RawPart& part) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    benchmark::DoNotOptimize(bench::zlibInflateInPieces(part));
    return {secondsSince(start), processCpuSeconds() - cpuStart};
}

struct UsedRangeSummary {
    std::size_t cells = 0;
    double sum = 0;
    std::size_t textBytes = 0;
};

// Reads every cell of the voucher sheet's used range, as the program copies it into arrays.
UsedRangeSummary readUsedRange(const embedded::model::Workbook& workbook, std::size_t sheetIndex = 0) {
    UsedRangeSummary summary;
    const embedded::model::Sheet& sheet = *workbook.sheets()[sheetIndex];
    const embedded::model::UsedRange used = sheet.usedRange();
    for (int row = used.firstRow; row <= used.lastRow; ++row) {
        sheet.forEachCellInRow(row, [&](int, const Cell& cell) {
            if (cell.isBlank())
                return;
            ++summary.cells;
            if (cell.kind == CellKind::Number)
                summary.sum += cell.number;
            if (cell.kind == CellKind::String)
                summary.textBytes += workbook.strings().at(cell.stringIndex).size();
        });
    }
    return summary;
}

void openAndReadVoucherSheet(benchmark::State& state) {
    const QString path = voucherFile(static_cast<int>(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("could not write the workbook");
        return;
    }
    const bench::RawPart part = bench::readLargestPart(path);
    double bytesPerCell = 0, openSeconds = 0, openCpu = 0;
    Spent inflate;
    std::size_t cells = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const long before = residentBytes();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        QString error;
        auto workbook = embedded::ooxml::loadWorkbook(path, &error);
        if (!workbook) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const UsedRangeSummary summary = readUsedRange(*workbook);
        benchmark::DoNotOptimize(summary.sum);
        benchmark::DoNotOptimize(summary.textBytes);
        openSeconds += secondsSince(start);
        openCpu += processCpuSeconds() - cpuStart;
        cells = summary.cells;
        bytesPerCell = static_cast<double>(residentBytes() - before) / static_cast<double>(cells);
        state.PauseTiming();
        workbook.reset();
        const Spent spent = zlibInflate(part);
        inflate.wall += spent.wall;
        inflate.cpu += spent.cpu;
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["bytes_per_cell"] = bytesPerCell;
    state.counters["vs_zlib_inflate"] = inflate.wall > 0 ? openSeconds / inflate.wall : 0;
    state.counters["cpu_vs_zlib_inflate"] = inflate.cpu > 0 ? openCpu / inflate.cpu : 0;
}

// A generated account set (chart, openings, vouchers; most voucher rows hold styled empty cells), saved once
// per run.
QString accountSetFile(int lines) {
    static QTemporaryDir folder;
    static std::map<int, QString> paths;
    if (auto it = paths.find(lines); it != paths.end())
        return it->second;
    const QString path = folder.filePath(QStringLiteral("account-set-%1.xlsm").arg(lines));
    {
        embedded::EmbeddedApplication application;
        bench::AccountSetShape shape;
        shape.voucherLines = lines;
        bench::generateAccountSet(application, shape).saveAs(path);
    }
    malloc_trim(0);
    return paths[lines] = path;
}

// Opens a generated account set and reads its voucher sheet; bytes_per_cell is the growth of resident memory
// over the load divided by the non-empty cells of the whole workbook.
void openAccountSet(benchmark::State& state) {
    const QString path = accountSetFile(static_cast<int>(state.range(0)));
    const bench::RawPart part = bench::readLargestPart(path);
    double bytesPerCell = 0, openSeconds = 0, openCpu = 0;
    Spent inflate;
    std::size_t cells = 0, stored = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const long before = residentBytes();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        QString error;
        auto workbook = embedded::ooxml::loadWorkbook(path, &error);
        if (!workbook) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        std::size_t vouchers = 0;  // the sheet with the most rows
        for (std::size_t i = 0; i < workbook->sheets().size(); ++i)
            if (workbook->sheets()[i]->rowCount() > workbook->sheets()[vouchers]->rowCount())
                vouchers = i;
        const UsedRangeSummary summary = readUsedRange(*workbook, vouchers);
        benchmark::DoNotOptimize(summary.sum);
        openSeconds += secondsSince(start);
        openCpu += processCpuSeconds() - cpuStart;
        cells = 0;
        stored = 0;
        for (const auto& sheet : workbook->sheets()) {
            for (int row = 1; row <= sheet->rowCount(); ++row) {
                sheet->forEachCellInRow(row, [&](int, const Cell& cell) {
                    ++stored;
                    cells += cell.isBlank() ? 0 : 1;
                });
            }
        }
        bytesPerCell = static_cast<double>(residentBytes() - before) / static_cast<double>(cells);
        state.PauseTiming();
        workbook.reset();
        const Spent spent = zlibInflate(part);
        inflate.wall += spent.wall;
        inflate.cpu += spent.cpu;
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["stored_cells"] = static_cast<double>(stored);
    state.counters["bytes_per_cell"] = bytesPerCell;
    state.counters["vs_zlib_inflate"] = inflate.wall > 0 ? openSeconds / inflate.wall : 0;
    state.counters["cpu_vs_zlib_inflate"] = inflate.cpu > 0 ? openCpu / inflate.cpu : 0;
}

// Saves the opened workbook again; with `changed` the voucher sheet counts as changed, so that it is made
// and deflated anew, as after an edit of its cells.
void saveVoucherWorkbook(benchmark::State& state, bool changed) {
    const QString path = voucherFile(static_cast<int>(state.range(0)));
    QString error;
    const auto workbook = path.isEmpty() ? nullptr : embedded::ooxml::loadWorkbook(path, &error);
    if (!workbook) {
        state.SkipWithError("could not prepare the workbook");
        return;
    }
    if (changed)
        workbook->sheets()[0]->keepPartAsRead(nullptr);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("saved.xlsx"));
    for (auto _ : state) {
        if (!embedded::ooxml::saveWorkbook(*workbook, target, embedded::ooxml::FileFormat::Xlsx, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
}

// Opening and saving an unchanged workbook against opening it alone, in turn in the same run (vs_open).
void roundTripVoucherWorkbook(benchmark::State& state) {
    const QString path = voucherFile(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("saved.xlsx"));
    double roundTripSeconds = 0, openSeconds = 0;
    for (auto _ : state) {
        QString error;
        auto start = std::chrono::steady_clock::now();
        auto workbook = embedded::ooxml::loadWorkbook(path, &error);
        if (!workbook ||
            !embedded::ooxml::saveWorkbook(*workbook, target, embedded::ooxml::FileFormat::Xlsx, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        workbook.reset();
        roundTripSeconds += secondsSince(start);
        state.PauseTiming();
        malloc_trim(0);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(embedded::ooxml::loadWorkbook(path, &error));
        openSeconds += secondsSince(start);
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["vs_open"] = openSeconds > 0 ? roundTripSeconds / openSeconds : 0;
}

// Wall time as the time, and the CPU time of every thread of the process beside it.
void wallAndProcessCpu(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

BENCHMARK(openAndReadVoucherSheet)->Apply(wallAndProcessCpu);
BENCHMARK(openAccountSet)->Apply(wallAndProcessCpu);
BENCHMARK_CAPTURE(saveVoucherWorkbook, unchanged, false)->Apply(wallAndProcessCpu);
BENCHMARK_CAPTURE(saveVoucherWorkbook, changed, true)->Apply(wallAndProcessCpu);
BENCHMARK(roundTripVoucherWorkbook)->Apply(wallAndProcessCpu);

}  // namespace

BENCHMARK_MAIN();
