// Reading and writing whole blocks through the spreadsheet interface on the embedded backend: the path
// every sheet writer and computation takes for its data (a voucher sheet of a million rows, 21 columns).

#include <benchmark/benchmark.h>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

constexpr int kColumns = 21;

// Voucher-like rows: a date, texts that repeat (numbers, summaries, accounts) and amounts.
CellBlock voucherRows(int rows) {
    const QString summaries[] = {QStringLiteral("收到货款"), QStringLiteral("支付办公费"),
                                 QStringLiteral("计提工资")};
    const QString accounts[] = {QStringLiteral("1002"), QStringLiteral("6602"), QStringLiteral("2211")};
    CellBlock block(rows, kColumns);
    for (int r = 1; r <= rows; ++r) {
        block.at(r, 1) = CellValue::date(45292 + r % 365);
        block.at(r, 2) = CellValue::text(QStringLiteral("记-%1").arg(r % 9999 + 1, 4, 10, QLatin1Char('0')));
        block.at(r, 3) = CellValue::text(summaries[r % 3]);
        block.at(r, 4) = CellValue::text(accounts[r % 3]);
        for (int c = 5; c <= kColumns; ++c)
            block.at(r, c) = CellValue::number((r * 7 + c) % 100000 / 100.0);
    }
    return block;
}

void BM_ReadBlock(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet* sheet = app.addWorkbook()->sheet(1);
    const spreadsheet::Range range = sheet->range(QStringLiteral("A2")).resize(rows, kColumns);
    range.setValues(voucherRows(rows));
    for (auto _ : state) {
        CellBlock read = range.values();
        benchmark::DoNotOptimize(read);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(rows) * kColumns,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WriteBlock(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const CellBlock block = voucherRows(rows);
    for (auto _ : state) {
        state.PauseTiming();
        embedded::EmbeddedApplication app;
        spreadsheet::Worksheet* sheet = app.addWorkbook()->sheet(1);
        state.ResumeTiming();
        sheet->range(QStringLiteral("A2")).resize(rows, kColumns).setValues(block);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(rows) * kColumns,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ReadBlock)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBlock)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
