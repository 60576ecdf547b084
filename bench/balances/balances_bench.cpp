// The trial balance, the twelve-month table and the account summary over 10,000 to 1,000,000 voucher
// lines held in memory, with the period at the last month so that every line is summed. Besides time,
// each run reports the peak of heap memory the computation itself takes, which the chart bounds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

#include "balances/account_summary.h"
#include "balances/generated_account_set.h"
#include "balances/monthly_trial_balance.h"
#include "balances/trial_balance.h"

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void noteAllocation(void* block) {
    const long long now = liveBytes += static_cast<long long>(malloc_usable_size(block));
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    noteAllocation(block);
    return block;
}
void operator delete(void* block) noexcept {
    if (block == nullptr)
        return;
    liveBytes -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

const lanhe::ReportPeriod kLastMonth = lanhe::monthPeriod(2024, 12);

const balances::AccountSetBlocks& accountSet(int lines) {
    static std::map<int, balances::AccountSetBlocks> generated;
    auto found = generated.find(lines);
    if (found == generated.end())
        found = generated.emplace(lines, bench::generateAccountSet({.voucherLines = lines, .seed = 20240601}))
                    .first;
    return found->second;
}

// Runs compute once per iteration and reports the heap it held at its peak beyond what it returned.
template <typename Compute>
void measure(benchmark::State& state, Compute compute) {
    const balances::AccountSetBlocks& blocks = accountSet(static_cast<int>(state.range(0)));
    long long peak = 0;
    for (auto _ : state) {
        const long long before = liveBytes.load();
        peakBytes = before;
        auto result = compute(blocks);
        peak = std::max(peak, peakBytes.load() - before);
        if (!result.ok()) {
            state.SkipWithError(result.error().message.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
    state.counters["peak_heap_kib"] = static_cast<double>(peak) / 1024.0;
}

void BM_TrialBalance(benchmark::State& state) {
    measure(state, [](const balances::AccountSetBlocks& blocks) {
        auto result = balances::ComputeTrialBalance(blocks, {}, kLastMonth, {.showAuxDetail = true});
        // Generated vouchers balance, so the totals must too.
        if (result.ok() && result->totals.yearDebit != result->totals.yearCredit)
            std::abort();
        return result;
    });
}

void BM_MonthlyTrialBalance(benchmark::State& state) {
    measure(state, [](const balances::AccountSetBlocks& blocks) {
        return balances::ComputeMonthlyTrialBalance(blocks.chart, blocks.vouchers, kLastMonth);
    });
}

void BM_AccountSummary(benchmark::State& state) {
    measure(state, [](const balances::AccountSetBlocks& blocks) {
        return balances::computeAccountSummary(blocks.chart, blocks.vouchers, kLastMonth);
    });
}

void lineCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10'000)
        ->Arg(100'000)
        ->Arg(1'000'000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN)
        // Wall time as the time, and the CPU time of every thread of the process beside it.
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

BENCHMARK(BM_TrialBalance)->Apply(lineCounts);
BENCHMARK(BM_MonthlyTrialBalance)->Apply(lineCounts);
BENCHMARK(BM_AccountSummary)->Apply(lineCounts);

}  // namespace

BENCHMARK_MAIN();
