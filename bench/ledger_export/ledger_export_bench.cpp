// The export of all ledgers of a generated account set: about 300 chart accounts and 100,000 voucher lines
// over three years, every account's ledger written into a new print workbook with the index "总目录" and
// saved as .xlsx (the goal: under 10 s in a release build, the save included). The account set is made
// and bound once; each iteration is one whole export.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "gen/account_set_generator.h"
#include "gen/bound_account_set.h"
#include "ledgers/ledger_export.h"
#include "ledgers/ledger_export_sheets.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "session/binding.h"
#include "session/session.h"

namespace {

void ExportAllLedgers(benchmark::State& state) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& accountSet = bench::generateAccountSet(
        application, {.voucherLines = static_cast<int>(state.range(0)), .seed = 20250101});

    lanhe::Session session;
    const lanhe::AttachResult attached = bench::bindAccountSet(session, application, accountSet);
    if (!attached) {
        state.SkipWithError(attached.message.toStdString().c_str());
        return;
    }
    const lanhe::BindingState& binding = session.binding;
    QTemporaryDir folder;
    ledgers::LedgerExportJob job;
    job.accountEntries = ledgers::chartAccountEntries(accountSet);
    job.options.years = {binding.firstVoucherYear, binding.lastVoucherYear};
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;

    int run = 0;
    int written = 0;
    for (auto _ : state) {
        job.outputPath = folder.filePath(QStringLiteral("export%1.xlsx").arg(++run));
        const ledgers::LedgerExportResult result = ledgers::exportAllLedgers(application, accountSet, job);
        if (result.status != ledgers::LedgerExportStatus::Complete) {
            state.SkipWithError(ledgers::ledgerExportMessage(result).toStdString().c_str());
            return;
        }
        written = result.writtenLedgers;
        // Each iteration starts from the account set alone, as the program's next export would.
        state.PauseTiming();
        result.workbook->close(false);
        state.ResumeTiming();
    }
    state.counters["accounts"] = static_cast<double>(job.accountEntries.size());
    state.counters["ledgers"] = written;
}
BENCHMARK(ExportAllLedgers)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
