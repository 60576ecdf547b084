// One run of a balance-sheet builder: bind, compute the lines from the trial balance, check them against
// the template, and only then write the new sheet and put it in place of the previous one.

#include "balances/account_set_blocks.h"
#include "balances/balance_error_report.h"
#include "balances/trial_balance.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/staged_output_sheet.h"
#include "statements/balance_sheet.h"
#include "statements/balance_sheet_fill.h"
#include "statements/balance_sheet_sheet.h"
#include "statements/balance_sheets.h"
#include "statements/statement_frame.h"
#include "statements/statement_in_workbook.h"
#include "statements/statement_workbook.h"
#include "workbook/cell_readers.h"
#include "workbook/data_error.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"

namespace statements {
namespace {

// The outcome defaults to an empty message; failed outcomes pass their text along so a caller
// without windows can still report it.
StatementStatus status(StatementOutcome outcome, QString message = {}) {
    return {outcome, std::move(message)};
}

// Tells the user about the fault at once and carries the same message in the status, so a caller
// that gets DataError back has nothing left to show.
StatementStatus dataError(spreadsheet::Workbook& workbook, const workbook::DataError& error) {
    balances::showBalanceError(workbook, error);
    return status(StatementOutcome::DataError, error.message);
}

using workbook::cellText;

// One run over one workbook: run() comes first, then totalsAgree(). The object keeps references to
// the session and the workbook, so both must outlive it. The form is chosen once in the
// constructor from the builder and the session's current standard, which therefore has to be bound
// before the object is made.
class BalanceSheetRun {
  public:
    BalanceSheetRun(lanhe::Session& session, StatementBuilder builder, spreadsheet::Workbook& workbook)
        : session_(session),
          builder_(builder),
          workbook_(workbook),
          form_(balanceSheetForm(builder, session.binding.currentStandard)) {}

    // Computes everything from the books before write() touches a sheet. Each early return leaves
    // the workbook's sheets as they were.
    StatementStatus run();
    // After a built run of a form with the check: whether its grand totals agree.
    bool totalsAgree() const { return totalsAgree_; }

  private:
    StatementStatus write(const BalanceSheetComputation& computation);

    lanhe::Session& session_;
    StatementBuilder builder_;
    spreadsheet::Workbook& workbook_;
    BalanceSheetForm form_;
    // Stays true unless write() reaches the totals check, so refused runs and forms without a
    // totals row raise no question about balance.
    bool totalsAgree_ = true;
};

StatementStatus BalanceSheetRun::run() {
    const QString output = workbook::BalanceSheetReport.toString();
    // The template is looked for before any calculation because the new sheet is made from it. The
    // message mentions the old balance sheet only if there is one to keep.
    if (workbook_.findSheet(form_.templateSheet) == nullptr) {
        QString message =
            QStringLiteral("提示：账套文件中缺少模板表“%1”，无法生成“%2”。").arg(form_.templateSheet, output);
        if (workbook_.findSheet(output) != nullptr)
            message += QStringLiteral("原有的“%1”保持不变。").arg(output);
        ui::MessageBox(message);
        return status(StatementOutcome::Refused, message);
    }

    const workbook::DataResult<balances::AccountSetBlocks> blocks =
        balances::readAccountSetBlocks(workbook_, false);
    if (!blocks)
        return dataError(workbook_, blocks.error());
    const balances::BalanceInfoSettings info = balances::readBalanceInfoSettings(workbook_);
    // Account rows only: the item rows of auxiliary accounts would count twice.
    workbook::TrialBalanceOptions options = session_.trialBalanceOptions;
    // Set on a local copy, so the session's own option does not change here, whatever way the run
    // ends.
    options.showAuxDetail = false;
    const workbook::DataResult<balances::TrialBalance> trialBalance =
        balances::ComputeTrialBalance(*blocks, info, session_.reportPeriod, options);
    if (!trialBalance)
        return dataError(workbook_, trialBalance.error());

    const workbook::DataResult<BalanceSheetComputation> computed =
        computeBalanceSheet(*trialBalance, blocks->chart,
                            {builder_, session_.binding.currentStandard, info.accountingStandardCopy});
    if (!computed)
        return dataError(workbook_, computed.error());
    // Only a warning: the run goes on. It is shown after the lines were computed, so a run stopped
    // by a data error does not show it first.
    if (trialBalance->missingClosingAccountWarning)
        ui::MessageBox(*trialBalance->missingClosingAccountWarning);
    return write(*computed);
}

// Fills a staged copy of the template and commits it last. Any return or exception before commit()
// means the new sheet does not take the place of the previous one.
StatementStatus BalanceSheetRun::write(const BalanceSheetComputation& computation) {
    const QString output = workbook::BalanceSheetReport.toString();
    const StatementChoice choice = statementChoice(builder_, session_.binding.currentStandard);
    lanhe::StagedOutputSheet staged(workbook_, lanhe::outputRequest(output, form_.templateSheet),
                                    lanhe::StagingName::WorkingCopy);
    // The exception is turned into a Failed status and a message box by the two public build
    // functions, so no box is shown here.
    if (staged.sheet() == nullptr)
        throw spreadsheet::SpreadsheetError(staged.failure());
    spreadsheet::Worksheet& sheet = *staged.sheet();
    if (choice.formatLineNumbers) {
        for (const ColumnCells& cells : choice.lineNumberCells) {
            // Both ends of the block count: rows 5 to 36 would give 36 - 5 + 1 = 32 cells.
            sheet.cell(cells.firstRow, cells.column)
                .resize(cells.lastRow - cells.firstRow + 1, 1)
                .setNumberFormat(LineNumberFormat.toString());
        }
    }

    // The rows are read from the staged copy itself, and the whole plan is made before the first
    // amount is written. A line that cannot be placed is thus found while the copy is still
    // unfilled.
    const workbook::DataResult<std::vector<BalanceSheetCellWrite>> writes =
        planBalanceSheetFill(form_, readBalanceSheetTemplateRows(sheet, form_), computation);
    if (!writes)
        return dataError(workbook_, writes.error());  // the staged copy goes, the previous sheet stays
    writeBalanceSheetCells(sheet, *writes);

    // Stays empty for forms without the tax header, which need no look at the info sheet.
    QString taxpayerId;
    if (form_.taxFormHeader) {
        spreadsheet::Worksheet& info = workbook_.sheetNamed(workbook::InfoSheet.toString());
        taxpayerId = cellText(lanhe::readInfoCell(info, workbook::InfoSetting::TaxpayerId)).trimmed();
    }
    const BalanceSheetHeader header =
        balanceSheetHeader(form_, session_.reportPeriod, session_.binding.currentUnitName, taxpayerId);
    writeBalanceSheetHeader(sheet, header);
    // Selecting the cell and reading the totals follow the commit, and both go through the same
    // sheet reference as the fill.
    staged.commit();
    sheet.range(header.selectedCell).select();

    if (form_.totalsRow > 0) {
        // The totals are the sheet's own formulas; they are read as the spreadsheet computes them now.
        workbook_.application().calculate();
        // Reads the totals row at the moment of the call, so it must be used after calculate();
        // before that a formula cell could still give its old result.
        const auto total = [&sheet, this](int column) { return sheet.cell(form_.totalsRow, column).value(); };
        const ValueColumns& columns = form_.columns;
        // Arguments go in pairs, left against right: first the two closing totals, then the two
        // opening ones. Mixing the pairs would compare a closing with an opening balance.
        totalsAgree_ = balanceSheetTotalsAgree(total(columns.closingLeft), total(columns.closingRight),
                                               total(columns.openingLeft), total(columns.openingRight));
    }
    // Totals that differ do not change the outcome: the sheet is in place and counts as built, and
    // the difference travels separately in totalsAgree_.
    return status(StatementOutcome::Built);
}

}  // namespace

// For a caller that already holds the workbook and a bound session. It opens no operation frame,
// leaves showAuxDetail alone and asks no question; the caller decides what to do when totalsAgree
// is false.
BalanceSheetStatus buildBalanceSheetInWorkbook(lanhe::Session& session, StatementBuilder builder,
                                               spreadsheet::Workbook& workbook) {
    BalanceSheetStatus result;
    try {
        BalanceSheetRun run(session, builder, workbook);
        result.status = run.run();
        result.totalsAgree = run.totalsAgree();
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
        result.status = status(StatementOutcome::Failed, error.message());
    }
    return result;
}

void offerChecksForUnbalancedBalanceSheet(lanhe::Session& session, const balances::DataCheckLinks& checks) {
    if (ui::MessageBox(unbalancedBalanceSheetQuestion(), ui::Buttons::YesNo, UnbalancedBalanceSheetTitle) ==
        ui::Answer::Yes)
        balances::runDataCheckChain(session, checks);
}

BalanceSheetStatus buildBalanceSheet(lanhe::Session& session, StatementBuilder builder,
                                     const BalanceSheetLinks& links, bool saveChangedWorkbooks) {
    BalanceSheetStatus result;
    {
        // The frame lives only in this inner block. Its end, with any saving of changed workbooks,
        // therefore comes before the caption, the question and the data checks below.
        lanhe::OperationFrame frame(
            session,
            {.bind = true, .reportMissingWorkbook = true, .saveChangedWorkbooks = saveChangedWorkbooks});
        if (!frame.ready()) {
            result.status = frameRefusal(frame);
            return result;
        }
        // Declared after the frame and so destroyed before it, while the application it works on
        // is still held by the frame.
        CalculationOnExit calculation(frame.application(), true);
        try {
            BalanceSheetRun run(session, builder, frame.workbook());
            result.status = run.run();
            result.totalsAgree = run.totalsAgree();
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(error.message());
            result.status = status(StatementOutcome::Failed, error.message());
        }
        if (!result.built()) {
            // An early stop leaves the item detail, the period and the calculation mode as they were.
            frame.fail();
            return result;
        }
        calculation.built();
        // Set only after a built run; the computation itself worked on a copy with the item detail
        // switched off.
        session.trialBalanceOptions.showAuxDetail = true;
    }
    // The callback is optional, and calling an empty std::function would throw, hence the test.
    if (builder != StatementBuilder::BalanceSheet && links.hideRecalculationCaption)
        links.hideRecalculationCaption();
    // Asked outside the frame's block, so the data checks do not run inside this operation's
    // frame.
    if (!result.totalsAgree)
        offerChecksForUnbalancedBalanceSheet(session, links.checks);
    if (session.binding.spreadsheetApp != nullptr)
        session.binding.spreadsheetApp->bringToFront();
    return result;
}

}  // namespace statements
