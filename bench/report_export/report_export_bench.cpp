// The quarterly batch of the report export on a generated account set of about 300 chart accounts and
// 100,000 voucher lines over three years: the four quarterly income and cash-flow statements of the last
// year built in a new workbook and saved as .xlsx (the goal: under 5 s in a release build, the save
// included). The account set is made and bound once; each iteration is one whole export.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "gen/account_set_generator.h"
#include "gen/bound_account_set.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "statements/report_export.h"

namespace {

void QuarterlyReportBatch(benchmark::State& state) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& accountSet = bench::generateAccountSet(
        application, {.voucherLines = static_cast<int>(state.range(0)), .seed = 20250101});

    lanhe::Session session;
    const lanhe::AttachResult attached = bench::bindAccountSet(session, application, accountSet);
    if (!attached) {
        state.SkipWithError(attached.message.toStdString().c_str());
        return;
    }
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    QTemporaryDir folder;
    statements::ReportBatchJob job;
    job.entries = {session.binding.lastVoucherYear, 1, 12};
    job.selection = {.quarterlyIncome = true, .quarterlyCashFlow = true};

    int run = 0;
    int exported = 0;
    for (auto _ : state) {
        job.outputPath = folder.filePath(QStringLiteral("reports%1.xlsx").arg(++run));
        const statements::ReportExportResult result =
            statements::exportReportBatch(session, application, accountSet, job);
        if (result.workbook == nullptr) {
            state.SkipWithError(statements::reportExportMessage(result).toStdString().c_str());
            return;
        }
        exported = static_cast<int>(result.exportedSheets.size());
        state.PauseTiming();
        result.workbook->close(false);
        state.ResumeTiming();
    }
    state.counters["statements"] = exported;
}
BENCHMARK(QuarterlyReportBatch)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
