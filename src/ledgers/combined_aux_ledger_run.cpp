/*
 * Takes the chosen entry through to the finished sheet and tells the user when that fails. The
 * outer function checks the entry, opens the operation frame and gathers the job from the session;
 * the inner one reads, computes and writes, and answers with a message that is empty on success.
 * Message boxes stay in the outer function, so the sheet work itself shows none.
 */
#include "ledgers/combined_aux_ledger_run.h"

#include "ledgers/aux_item_ledger.h"
#include "ledgers/combined_aux_ledger_sheet.h"
#include "ledgers/ledger_sheet_layout.h"
#include "ledgers/ledger_source_sheets.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/staged_output_sheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"

namespace ledgers {

QString buildCombinedAuxLedgerSheet(spreadsheet::Workbook& workbook, const CombinedAuxLedgerJob& job) {
    const QString output = workbook::LedgerSheet.toString();
    try {
        if (workbook.findSheet(workbook::VoucherSheet.toString()) == nullptr)
            return QStringLiteral("提示：账套文件中缺少工作表“%1”，无法生成“%2”。")
                .arg(workbook::VoucherSheet, output);
        const workbook::DataResult<LedgerSourceSheets> viewed = LedgerSourceSheets::viewFrom(workbook);
        if (!viewed)
            return viewed.error().message;
        const LedgerSources sources = viewed->sources(job.voucherSpan, job.unitName);

        // The whole ledger is computed before a staged sheet exists, so a data error returns with
        // nothing to take back.
        const CombinedAuxOutcome computed = computeCombinedAuxLedger({job.itemEntry, job.years}, sources);
        if (const workbook::DataError* error = std::get_if<workbook::DataError>(&computed))
            return error->message;
        const CombinedAuxLedger& ledger = std::get<CombinedAuxLedger>(computed);

        lanhe::StagedOutputSheet staged(workbook,
                                        lanhe::outputRequest(workbook::LedgerSheet, workbook::LedgerTemplate),
                                        lanhe::StagingName::WorkingCopy);
        if (staged.sheet() == nullptr)
            return staged.failure();
        writeCombinedAuxLedgerSheet(*staged.sheet(), ledger);
        // Reached only when every write has succeeded; an exception from the writing skips it, and
        // the previous ledger sheet is not replaced.
        staged.commit();
        // The cursor waits on the row after the ledger.
        staged.sheet()->cell(sheet_layout::FirstLedgerRow + static_cast<int>(ledger.rows.size()), 1).select();
    } catch (const spreadsheet::SpreadsheetError& error) {
        return QStringLiteral("提示：生成“%1”时出错：%2").arg(output, error.message());
    }
    return {};
}

bool runCombinedAuxLedger(lanhe::Session& session, const QString& itemEntry,
                          const std::function<void()>& foldAwayPanel) {
    // Checked before anything moves: without an item there is no ledger to make, not one titled "【】".
    if (!combinedAuxItemOfEntry(itemEntry)) {
        ui::MessageBox(QStringLiteral("提示：请先在项目列表中选择要查看综合辅助核算明细账的核算项目。"));
        return false;
    }
    // The callback is empty by default, and calling an empty std::function throws. It runs after
    // the entry check, so the panel stays in place when no item is chosen.
    if (foldAwayPanel)
        foldAwayPanel();

    lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
    if (!frame.ready())
        return false;
    const lanhe::BindingState& binding = session.binding;
    CombinedAuxLedgerJob job;
    job.itemEntry = itemEntry;
    job.years = session.ledgerOptions.years;
    // The voucher years and the unit name are those the session holds, not values read from the
    // sheets during this run.
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;

    const QString failure = buildCombinedAuxLedgerSheet(frame.workbook(), job);
    if (!failure.isEmpty()) {
        // The failure is noted before finish ends the frame, and the message box waits until after
        // that. Returning here also leaves the session's item option as it was.
        frame.fail();
        frame.finish();
        ui::MessageBox(failure);
        return false;
    }
    // The per-account item stays out of a later ledger: this mode chose an item across all accounts.
    session.ledgerOptions.auxItem.reset();
    // Fetched while the frame is still open, because the window is brought forward only after
    // finish.
    spreadsheet::Application& application = frame.application();
    frame.finish();
    application.bringToFront();
    return true;
}

}  // namespace ledgers
