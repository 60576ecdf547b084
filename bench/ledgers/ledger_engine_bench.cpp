// The detail ledger of one busy account in a large book: 1,000,000 voucher lines, 100,000 of them on the
// account. The goal is under 0.3 s per ledger (Release build). Only the computation is timed; the book is
// generated once in memory, deterministically.
#include <benchmark/benchmark.h>

#include "busy_ledger_book.h"

namespace {

using namespace ledger_bench;

void runLedger(benchmark::State& state, ledgers::LedgerFormat format, ledgers::LedgerYearRange years) {
    const BusyBook& generated = busyBook();
    ledgers::LedgerRequest request = busyAccountRequest(format);
    request.years = years;
    std::size_t rows = 0;
    for (auto _ : state) {
        ledgers::LedgerOutcome outcome = ledgers::computeLedger(request, sources(generated));
        const auto* result = std::get_if<ledgers::LedgerResult>(&outcome);
        if (!result) {
            state.SkipWithError("the ledger reported a data error");
            return;
        }
        rows = result->rows.size();
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["ledger_rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * kVoucherLines);
}

void BM_DetailLedgerOfBusyAccount(benchmark::State& state) {
    runLedger(state, ledgers::LedgerFormat::ThreeColumn, {2023, 2024});
}
BENCHMARK(BM_DetailLedgerOfBusyAccount)->Unit(benchmark::kMillisecond);

void BM_DetailLedgerOfOneYear(benchmark::State& state) {
    runLedger(state, ledgers::LedgerFormat::ThreeColumn, {2024, 2024});
}
BENCHMARK(BM_DetailLedgerOfOneYear)->Unit(benchmark::kMillisecond);

void BM_MultiColumnLedgerOfTheBranch(benchmark::State& state) {
    const BusyBook& generated = busyBook();
    ledgers::LedgerRequest request = busyAccountRequest(ledgers::LedgerFormat::MultiColumn);
    request.accountCode = QStringLiteral("1002");
    for (auto _ : state) {
        ledgers::LedgerOutcome outcome = ledgers::computeLedger(request, sources(generated));
        if (!std::holds_alternative<ledgers::LedgerResult>(outcome)) {
            state.SkipWithError("the ledger reported a data error");
            return;
        }
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_MultiColumnLedgerOfTheBranch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
