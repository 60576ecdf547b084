// The whole chain of checks (environment, chart, vouchers, balance) as the trial balance runs it, over a
// generated account set of 10,000 to 100,000 voucher lines held by the embedded spreadsheet: block reads,
// the checks and the presentation of what they find. Goal: 100,000 lines in under 2 s.
#include <benchmark/benchmark.h>

#include "checks/check_operations.h"
#include "gen/account_set_generator.h"
#include "gen/bound_account_set.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/check_batch_scope.h"
#include "session/session.h"

namespace {

void BM_CheckChain(benchmark::State& state) {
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
        checks::runEnvironmentCheck(session);
        checks::runChartDataCheck(session);
        checks::runVoucherDataCheck(session);
        checks::runVoucherBalanceCheck(session);
    }
    state.counters["messages"] = static_cast<double>(messages.messages().size()) / state.iterations();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckChain)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
