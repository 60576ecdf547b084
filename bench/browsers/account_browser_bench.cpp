// The account browser's two waits. The tree of a 3,000-account chart, from the chart block to the
// expanded tree control, used-accounts rule included: goal under 0.2 s. The grid ledger of an account with
// 100,000 voucher lines (1,000,000 in the book), from the copied sheets to the grid showing its first
// screen: goal under 0.5 s; the second figure also makes every cell's text once. Release build; the sheets
// are generated once in memory.
#include <benchmark/benchmark.h>

#include "browsers/account_browser/account_tree.h"
#include "browsers/account_browser/grid_ledger.h"
#include "browsers/account_browser/windows/account_tree_items.h"
#include "browsers/account_browser/windows/grid_ledger_model.h"
#include "busy_ledger_book.h"
#include "ledgers/windows/account_list.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

constexpr int kAccounts = 3000;
// Rows of the grid on a full-height screen.
constexpr int kRowsOnScreen = 60;

// 100 first-level accounts, each with 5 sub-accounts of 5 sub-accounts (31 accounts a branch), cut at
// 3,000 rows; every third leaf has an opening and every seventh is booked.
struct LargeChart {
    CellBlock chart{kAccounts + 2, 17};
    CellBlock voucherCodes{2, 1};
};

const LargeChart& largeChart() {
    static const LargeChart generated = [] {
        LargeChart large;
        std::vector<int> booked;
        int row = 3;
        const auto add = [&](long long code, int level) {
            if (row > kAccounts + 2)
                return false;
            large.chart.at(row, 1) = CellValue::number(static_cast<double>(code));
            large.chart.at(row, 2) = CellValue::number(level);
            large.chart.at(row, 3) = CellValue::text(QStringLiteral("科目%1").arg(code));
            if (level == 3 && row % 3 == 0)
                large.chart.at(row, 16) = CellValue::number(100);
            if (level == 3 && row % 7 == 0)
                booked.push_back(static_cast<int>(code));
            ++row;
            return true;
        };
        for (int first = 0; first < 100; ++first) {
            const long long branch = 1001 + first;
            add(branch, 1);
            for (int second = 1; second <= 5; ++second) {
                add(branch * 100 + second, 2);
                for (int third = 1; third <= 5; ++third)
                    add((branch * 100 + second) * 100 + third, 3);
            }
        }
        large.voucherCodes = CellBlock(static_cast<int>(booked.size()) + 2, 1);
        for (std::size_t i = 0; i < booked.size(); ++i)
            large.voucherCodes.at(static_cast<int>(i) + 3, 1) = CellValue::number(booked[i]);
        return large;
    }();
    return generated;
}

void accountTreeOfLargeChart(benchmark::State& state) {
    const LargeChart& large = largeChart();
    const bool usedOnly = state.range(0) != 0;
    QTreeWidget control;
    std::size_t nodes = 0;
    for (auto _ : state) {
        lanhe::UsedAccounts used;
        if (usedOnly)
            used = lanhe::markUsedAccounts(large.chart, large.voucherCodes);
        const browsers::AccountTree tree = browsers::buildAccountTree(
            large.chart, [&used, usedOnly](int row) { return !usedOnly || used.isUsed(row); });
        const auto items = browsers::fillAccountTreeItems(control, tree);
        nodes = tree.nodes.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(accountTreeOfLargeChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The click: the ledger computed and handed to the grid, which makes the texts of the rows on screen.
// With `allRows`, every cell's text is made once as well, as scrolling through the whole ledger would.
void gridLedgerOfBusyAccount(benchmark::State& state) {
    const bool allRows = state.range(0) != 0;
    const ledger_bench::BusyBook& book = ledger_bench::busyBook();
    const ledgers::LedgerRequest request = browsers::gridLedgerRequest(
        QString::number(ledger_bench::kBusyAccount), browsers::BrowserLedgerMode::Detail, {2023, 2024});
    browsers::GridLedgerModel model;
    int rows = 0;
    for (auto _ : state) {
        auto outcome = browsers::computeGridLedger(request, ledger_bench::sources(book));
        auto* ledger = std::get_if<browsers::GridLedger>(&outcome);
        if (ledger == nullptr) {
            state.SkipWithError("the ledger reported a data error");
            return;
        }
        model.setLedger(std::move(*ledger));
        rows = model.rowCount();
        const int shown = allRows ? rows : std::min(rows, kRowsOnScreen);
        for (int row = 0; row < shown; ++row) {
            for (int column = 0; column < browsers::GridLedgerColumns; ++column)
                benchmark::DoNotOptimize(model.index(row, column).data());
        }
    }
    state.counters["grid_rows"] = rows;
}
BENCHMARK(gridLedgerOfBusyAccount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's runner, started by main once Qt is up (the tree control needs the application object).
#define main runBenchmarks
BENCHMARK_MAIN();
#undef main

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
