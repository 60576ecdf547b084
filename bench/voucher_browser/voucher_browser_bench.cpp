// The voucher list window over a generated account set of 10,000 to 100,000 voucher lines held by the
// embedded spreadsheet, drawn offscreen: loading it (sheet read, tree, grid) and answering a filter (the
// sheet read again to see whether it changed, then the matching). Goals: 100,000 lines load in under 1 s
// and a filter answers in under 0.2 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "browsers/voucher_browser/voucher_list_search.h"
#include "browsers/voucher_browser/windows/voucher_list_form9090.h"
#include "gen/account_set_generator.h"
#include "gen/bound_account_set.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/sheet_block.h"

namespace {

struct BoundAccountSet {
    explicit BoundAccountSet(int lines) : sink(messages) {
        spreadsheet::Workbook& workbook =
            bench::generateAccountSet(application, {.voucherLines = lines, .seed = 20240601});
        bound = bench::bindAccountSet(session, application, workbook).bound();
    }

    embedded::EmbeddedApplication application;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink;
    lanhe::Session session;
    bool bound = false;
};

void BM_VoucherListLoad(benchmark::State& state) {
    BoundAccountSet set(static_cast<int>(state.range(0)));
    if (!set.bound) {
        state.SkipWithError("the generated account set does not bind");
        return;
    }
    for (auto _ : state) {
        browsers::Form9090 list(set.session, {});
        if (!list.Form_Load())
            state.SkipWithError("the list did not load");
    }
    state.counters["messages"] = static_cast<double>(set.messages.messages().size()) / state.iterations();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VoucherListLoad)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_VoucherListFilter(benchmark::State& state) {
    BoundAccountSet set(static_cast<int>(state.range(0)));
    browsers::Form9090 list(set.session, {});
    if (!set.bound || !list.Form_Load()) {
        state.SkipWithError("the list did not load");
        return;
    }
    // The search text is set up the first time a filter runs; what repeats is the answer to a press.
    list.Text6->setText(QStringLiteral("费用"));
    list.Command6_Click();
    for (auto _ : state) {
        list.Command6_Click();
        list.Command8_Click();
    }
    state.counters["messages"] = static_cast<double>(set.messages.messages().size()) / state.iterations();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VoucherListFilter)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_VoucherListFirstFilter(benchmark::State& state) {
    BoundAccountSet set(static_cast<int>(state.range(0)));
    if (!set.bound) {
        state.SkipWithError("the generated account set does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<browsers::Form9090>(set.session, browsers::VoucherListLinks{});
        list->Form_Load();
        list->Text6->setText(QStringLiteral("费用"));
        state.ResumeTiming();
        list->Command6_Click();
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VoucherListFirstFilter)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The texts a first search sets up, over lines already read.
void BM_VoucherSearchTexts(benchmark::State& state) {
    BoundAccountSet set(static_cast<int>(state.range(0)));
    const std::optional<spreadsheet::CellBlock> block =
        workbook::readSheetBlock(*set.session.binding.accountWorkbook, u"凭证表", 7);
    browsers::VoucherListLines lines;
    if (!block || browsers::readVoucherListLines(*block, lines)) {
        state.SkipWithError("the voucher sheet does not read");
        return;
    }
    for (auto _ : state) {
        browsers::VoucherListSearch search(lines.lines);
        benchmark::DoNotOptimize(search.contains(0, QStringLiteral("费用")));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VoucherSearchTexts)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
