// The two format repairs over a generated account set of 10,000 to 100,000 voucher lines held by the
// embedded spreadsheet, as the trial balance's chain runs them (no messages; nothing to save, the workbook
// has no file). A second run finds the sheets repaired already and writes almost nothing. Goal: 100,000
// lines in under 5 s per run of both repairs.
#include <benchmark/benchmark.h>

#include "checks/chart_format_repair.h"
#include "checks/voucher_format_repair.h"
#include "gen/account_set_generator.h"
#include "gen/bound_account_set.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/check_batch_scope.h"
#include "session/session.h"

namespace {

void BM_FormatRepairs(benchmark::State& state) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = bench::generateAccountSet(
        application, {.voucherLines = static_cast<int>(state.range(0)), .seed = 20240601});
    lanhe::Session session;
    if (!bench::bindAccountSet(session, application, workbook).bound()) {
        state.SkipWithError("the generated account set does not bind");
        return;
    }
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    for (auto _ : state) {
        lanhe::CheckBatchScope batch(session.checkBatchMode);
        checks::runChartFormatRepair(session);
        checks::runVoucherFormatRepair(session);
    }
    state.counters["messages"] = static_cast<double>(messages.messages().size()) / state.iterations();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormatRepairs)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
