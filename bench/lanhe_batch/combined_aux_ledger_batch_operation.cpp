#include "combined_aux_ledger_batch_operation.h"

#include <QStringList>

#include "ledgers/aux_item_ledger.h"
#include "ledgers/combined_aux_ledger_run.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/binding.h"
#include "workbook/session.h"
#include "workbook/sheet_catalogue.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

// "2024" or "2023-2025"; the voucher years when the option is not given.
ledgers::LedgerYearRange yearsOption(const BatchArguments& arguments, const lanhe::BindingState& binding) {
    if (!arguments.options.contains(QStringLiteral("years")))
        return {binding.firstVoucherYear, binding.lastVoucherYear};
    const QString text = arguments.options.value(QStringLiteral("years"));
    const QStringList parts = text.split(u'-');
    bool startOk = false;
    bool endOk = parts.size() == 1;
    const int start = parts.front().toInt(&startOk);
    const int end = parts.size() == 2 ? parts.back().toInt(&endOk) : start;
    if (!startOk || !endOk || parts.size() > 2)
        throw SpreadsheetError(QStringLiteral("--years 须为“年度”或“起始年度-截止年度”：“%1”。").arg(text));
    return {start, end};
}

// The entry the books tab lists for the item: its code, ten blanks and its name from "项目核算表"; the
// code alone when the sheet does not name it.
QString itemEntry(spreadsheet::Workbook& workbook, const QString& code) {
    const QString blanks(10, u' ');
    spreadsheet::Worksheet* items = workbook.findSheet(workbook::AuxItemSheet.toString());
    if (items == nullptr)
        return code;
    const int lastRow = items->lastUsedRow();
    if (lastRow < ledgers::AuxFirstDataRow)
        return code;
    const spreadsheet::CellBlock rows =
        items
            ->range(
                spreadsheet::RangeAddress{ledgers::AuxFirstDataRow, 1, lastRow, ledgers::AuxItemNameColumn})
            .values();
    for (int row = 1; row <= rows.rows(); ++row) {
        if (ledgers::itemCodeFromCell(rows.at(row, ledgers::AuxItemCodeColumn)) == code)
            return code + blanks + rows.at(row, ledgers::AuxItemNameColumn).asText().trimmed();
    }
    return code;
}

}  // namespace

const std::vector<BatchOption>& combinedAuxLedgerBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"item", "CODE", "aux-ledger: the auxiliary item code (its sub-items are included)"},
    };
    return options;
}

void writeCombinedAuxLedger(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                            const BatchArguments& arguments) {
    const QString code = arguments.options.value(QStringLiteral("item")).trimmed();
    if (code.isEmpty())
        throw SpreadsheetError(QStringLiteral("用法：--op aux-ledger 须给出 --item 核算项目编码。"));

    // Binding measures the voucher years and reads the unit name, as the program's start-up does.
    lanhe::Session session;
    session.spreadsheetBackends.add({
        .name = lanhe::EmbeddedBackendName,
        .running = [&application]() -> spreadsheet::Application* { return &application; },
        .start = [&application]() -> spreadsheet::Application* { return &application; },
    });
    workbook.activate();
    const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
    if (!attached)
        throw SpreadsheetError(attached.message);

    const lanhe::BindingState& binding = session.binding;
    ledgers::CombinedAuxLedgerJob job;
    job.itemEntry = itemEntry(workbook, code);
    job.years = yearsOption(arguments, binding);
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    const QString failure = ledgers::buildCombinedAuxLedgerSheet(workbook, job);
    if (!failure.isEmpty())
        throw SpreadsheetError(failure);
    workbook.saveAs(arguments.output);
}

}  // namespace batch
