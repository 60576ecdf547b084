/*
 * Builds the combined ledger of one auxiliary item and saves the workbook under the output path.
 * The item code is checked before the session is bound; the binding then supplies the voucher span
 * and the unit name for the job. The builder reports failure as text, which becomes an exception
 * here, so the save is reached only after a successful build.
 */
#include "combined_aux_ledger_batch_operation.h"
#include "batch_binding.h"

#include <QStringList>

#include "ledgers/aux_item_ledger.h"
#include "ledgers/combined_aux_ledger_run.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/session.h"
#include "workbook/cell_readers.h"
#include "workbook/sheet_catalogue.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

// The entry the books tab lists for the item: its code, ten blanks and its name from "项目核算表"; the
// code alone when the sheet does not name it.
QString itemEntry(spreadsheet::Workbook& workbook, const QString& code) {
    const QString blanks(10, u' ');
    spreadsheet::Worksheet* items = workbook.findSheet(workbook::AuxItemSheet.toString());
    if (items == nullptr)
        return code;
    const int lastRow = items->lastUsedRow();
    // No data rows: returning here keeps the range below from ending above its own first row.
    if (lastRow < ledgers::AuxFirstDataRow)
        return code;
    // The block starts at column 1, so its column numbers equal the sheet's, while its row 1 is
    // the sheet's row AuxFirstDataRow.
    const spreadsheet::CellBlock rows =
        items
            ->range(
                spreadsheet::RangeAddress{ledgers::AuxFirstDataRow, 1, lastRow, ledgers::AuxItemNameColumn})
            .values();
    for (int row = 1; row <= rows.rows(); ++row) {
        // The first matching row wins if a code is listed twice. Only the name is trimmed; the ten
        // blanks stay even when it is empty.
        if (workbook::itemCodeFromCell(rows.at(row, ledgers::AuxItemCodeColumn)) == code)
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
    // Trimmed before the test, so an --item made of blanks is refused like a missing one.
    const QString code = arguments.options.value(QStringLiteral("item")).trimmed();
    if (code.isEmpty())
        throw SpreadsheetError(QStringLiteral("用法：--op aux-ledger 须给出 --item 核算项目编码。"));

    lanhe::Session session;
    bindAccountSet(session, application, workbook);

    const lanhe::BindingState& binding = session.binding;
    ledgers::CombinedAuxLedgerJob job;
    job.itemEntry = itemEntry(workbook, code);
    job.years = yearsOption(arguments, binding);
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    // An empty string means the sheet was built.
    const QString failure = ledgers::buildCombinedAuxLedgerSheet(workbook, job);
    if (!failure.isEmpty())
        throw SpreadsheetError(failure);
    workbook.saveAs(arguments.output);
}

}  // namespace batch
