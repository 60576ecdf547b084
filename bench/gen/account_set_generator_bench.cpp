// Writing generated account sets in memory: 10,000, 100,000 and 1,000,000 voucher lines from the template
// workbook (the goal: a million lines well under a minute in a release build), and with the marker formulas
// of the template in place of their values.
#include <benchmark/benchmark.h>

#include "gen/account_set_generator.h"
#include "platform/spreadsheet/embedded/embedded_application.h"

namespace {

void generate(benchmark::State& state, bool markerFormulas) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook& workbook = bench::generateAccountSet(
            app, {.voucherLines = lines, .seed = 20250101, .markerFormulas = markerFormulas});
        benchmark::DoNotOptimize(&workbook);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void GenerateAccountSet(benchmark::State& state) {
    generate(state, false);
}
void GenerateAccountSetWithMarkerFormulas(benchmark::State& state) {
    generate(state, true);
}

BENCHMARK(GenerateAccountSet)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(GenerateAccountSetWithMarkerFormulas)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
