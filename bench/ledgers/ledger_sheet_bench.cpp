// The detail ledger of the busy account (100,000 voucher lines of a 1,000,000-line book) written to its
// sheet with the embedded spreadsheet: a fresh copy of "明细账模板", the rows in one block, the look of the
// model row copied down, the marked rows, the print area and the finishing. The goal is under 1 s per
// sheet (Release build). The ledger is computed once beforehand; only the sheet is timed.
#include <benchmark/benchmark.h>

#include "busy_ledger_book.h"
#include "ledgers/ledger_sheet_writer.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/staged_output_sheet.h"
#include "templates/sheets/ledger_templates.h"
#include "workbook/sheet_catalogue.h"

#include <variant>

namespace {

using namespace ledger_bench;

void BM_DetailLedgerSheetOfBusyAccount(benchmark::State& state) {
    ledgers::LedgerOutcome outcome = ledgers::computeLedger(busyAccountRequest(), sources(busyBook()));
    const auto* result = std::get_if<ledgers::LedgerResult>(&outcome);
    if (!result) {
        state.SkipWithError("the ledger reported a data error");
        return;
    }
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    workbook.sheet(1)->setName(QStringLiteral("凭证表"));
    spreadsheet::Worksheet* templateSheet = workbook.addSheet(workbook::LedgerTemplate.toString());
    templates::writeLedgerTemplate(*templateSheet, workbook::StandardCode::SmallEnterprise);
    templateSheet->setVisibility(spreadsheet::SheetVisibility::Hidden);
    workbook.sheet(1)->activate();

    for (auto _ : state) {
        lanhe::StagedOutputSheet staged(workbook,
                                        lanhe::outputRequest(workbook::LedgerSheet, workbook::LedgerTemplate),
                                        lanhe::StagingName::WorkingCopy);
        if (staged.sheet() == nullptr) {
            state.SkipWithError("the template could not be copied");
            return;
        }
        ledgers::writeLedgerSheet(*staged.sheet(), *result, {});
        staged.commit();
    }
    state.counters["ledger_rows"] = static_cast<double>(result->rows.size());
}
BENCHMARK(BM_DetailLedgerSheetOfBusyAccount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
