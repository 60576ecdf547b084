#include "ledgers/ledger_sheet_build.h"

#include "ledgers/ledger_account.h"
#include "ledgers/ledger_sheet_layout.h"
#include "ledgers/ledger_source_sheets.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/staged_output_sheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

namespace ledgers {
namespace {

QString missingSheetMessage(QStringView sheet, QStringView output) {
    return QStringLiteral("提示：账套文件中缺少工作表“%1”，无法生成“%2”。").arg(sheet, output);
}

// The item a per-account item ledger is built for: the request's own (a hotkey's), else the picker's.
std::optional<AuxItemSelection> chooseAuxItem(const LedgerSheetJob& job, const workbook::SheetView& chart,
                                              const workbook::SheetView& items) {
    const LedgerRequest& request = job.request;
    if (request.auxMode != AuxLedgerMode::PerAccountAuxLedger)
        return std::nullopt;
    if (request.auxItem)
        return request.auxItem;
    if (!job.pickAuxItem)
        return std::nullopt;
    const auto digits = workbook::codeDigitsFromCell(spreadsheet::CellValue::text(request.accountCode));
    if (!digits)
        return std::nullopt;
    const auto account = readLedgerAccount(chart, *digits);
    // An account the chart lacks is reported by the engine with the rest of the request.
    if (!std::holds_alternative<LedgerAccount>(account))
        return std::nullopt;
    const LedgerAccount& found = std::get<LedgerAccount>(account);
    if (!needsItemPicker(request.auxMode, found))
        return std::nullopt;
    return job.pickAuxItem(auxItemChoices(items, found.auxItemClass), found.auxItemClass);
}

void writeSheet(spreadsheet::Worksheet& sheet, const LedgerResult& result, const LedgerSheetJob& job,
                int chartLastRow) {
    if (usesQuantitySheet(result.format)) {
        writeQuantityLedgerSheet(sheet, result, job.look);
        return;
    }
    LedgerSheetOptions options;
    options.exportingAllLedgers = job.exportingAllLedgers;
    options.chartLastRow = chartLastRow;
    options.look = job.look;
    writeLedgerSheet(sheet, result, options);
}

}  // namespace

LedgerSheetOutcome buildLedgerSheet(spreadsheet::Workbook& workbook, const LedgerSheetJob& job) {
    LedgerSheetOutcome outcome;
    outcome.format = job.request.format;
    outcome.sheetName = ledgerSheetName(job.request.format).toString();
    try {
        for (const QStringView required : {workbook::ChartSheet, workbook::VoucherSheet}) {
            if (workbook.findSheet(required.toString()) == nullptr) {
                outcome.failure = missingSheetMessage(required, outcome.sheetName);
                return outcome;
            }
        }
        const workbook::DataResult<LedgerSourceSheets> viewed = LedgerSourceSheets::viewFrom(workbook);
        if (!viewed) {
            outcome.failure = viewed.error().message;
            return outcome;
        }
        const LedgerSourceSheets& sheets = *viewed;
        const LedgerSources sources = sheets.sources(job.voucherSpan, job.unitName);

        LedgerRequest request = job.request;
        request.auxItem = chooseAuxItem(job, sources.chart, sources.auxItems);
        outcome.auxItem = request.auxItem;

        LedgerOutcome computed = computeLedger(request, sources);
        if (const workbook::DataError* error = std::get_if<workbook::DataError>(&computed)) {
            outcome.failure = error->message;
            return outcome;
        }
        const LedgerResult& result = std::get<LedgerResult>(computed);
        outcome.format = result.format;
        outcome.sheetName = ledgerSheetName(result.format).toString();

        lanhe::StagedOutputSheet staged(
            workbook, lanhe::outputRequest(ledgerSheetName(result.format), ledgerTemplateName(result.format)),
            lanhe::StagingName::WorkingCopy);
        if (staged.sheet() == nullptr) {
            outcome.failure = staged.failure();
            return outcome;
        }
        writeSheet(*staged.sheet(), result, job, sheets.chart().rows());
        staged.commit();
        staged.sheet()->cell(sheet_layout::FirstLedgerRow, 1).select();
    } catch (const spreadsheet::SpreadsheetError& error) {
        outcome.failure = QStringLiteral("提示：生成“%1”时出错：%2").arg(outcome.sheetName, error.message());
    }
    return outcome;
}

}  // namespace ledgers
