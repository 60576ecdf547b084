// One run of a cash-flow statement: identify the items, check and sum the cash lines, take the cash
// balances from the trial balance, and only then write the statement in place of the previous one.

#include "balances/account_set_blocks.h"
#include "balances/trial_balance.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/staged_output_sheet.h"
#include "statements/cash_flow_balances.h"
#include "statements/cash_flow_computation.h"
#include "statements/cash_flow_item_writer.h"
#include "statements/cash_flow_statements.h"
#include "statements/statement_frame.h"
#include "statements/statement_header.h"
#include "statements/statement_in_workbook.h"
#include "statements/statement_sheet_writer.h"
#include "statements/statement_workbook.h"
#include "workbook/cell_readers.h"
#include "workbook/data_error.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_values.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

namespace statements {
namespace {

using numeric::Decimal;

constexpr int OpeningCashLine = 21;
constexpr int ClosingCashLine = 22;
constexpr double RevealedItemColumnWidth = 10;

StatementStatus status(StatementOutcome outcome, QString message = {}) {
    return {outcome, std::move(message)};
}

using workbook::cellText;

// A reportQuarter of 0 marks a period that is not a quarter; any other value switches the captions
// to their quarter wording.
bool quarterMode(const lanhe::ReportPeriod& period) {
    return period.reportQuarter != 0;
}

struct CashFlowHeaderInputs {
    StatementBuilder builder;
    lanhe::ReportPeriod period;
    QString unitName;
    QString taxpayerId;
    bool periodFirst = false;
};

// Collects the captions as a list of cells without touching a sheet; write hands the list to
// writeHeader after the amounts are in. The list can name one cell twice, so its order matters:
// the later text is the one meant to stand.
HeaderPlan cashFlowHeaderPlan(const CashFlowHeaderInputs& in) {
    HeaderPlan plan;
    // Without the flag neither month caption is listed, so C4 and D4 keep the template's own text
    // unless the quarter caption below replaces D4.
    if (in.periodFirst) {
        plan.cells.push_back({QStringLiteral("C4"), QStringLiteral("本月金额")});
        plan.cells.push_back({QStringLiteral("D4"), QStringLiteral("本年累计金额")});
    }
    if (in.builder == StatementBuilder::NonProfitCashFlowStatement) {
        // Year 2024 with quarter 2 gives " 2024 年 2 季度 "; with quarter 0 and end month 5 it gives
        // " 2024 年 5 月份 ". A period of several months that is not a quarter is named by its last
        // month alone.
        const QString when =
            quarterMode(in.period)
                ? QStringLiteral(" %1 年 %2 季度 ").arg(in.period.reportYear).arg(in.period.reportQuarter)
                : QStringLiteral(" %1 年 %2 月份 ").arg(in.period.reportYear).arg(in.period.reportEndMonth);
        plan.cells.push_back({QStringLiteral("B2"), when});
        plan.selectedCell = QStringLiteral("E5");
    } else {
        plan.cells.push_back({QStringLiteral("A2"), taxpayerPeriodLine(in.taxpayerId, 23, 50, in.period)});
        plan.unwrapPeriodLine = !in.taxpayerId.isEmpty();
        plan.selectedCell = QStringLiteral("F3");
    }
    // The quarter caption belongs over the period column: C when the period comes first, D
    // otherwise. It must follow the month captions, because with both settings on C4 is listed
    // first as 本月金额 and then as 本季金额.
    if (quarterMode(in.period))
        plan.cells.push_back(
            {in.periodFirst ? QStringLiteral("C4") : QStringLiteral("D4"), QStringLiteral("本季金额")});
    plan.cells.push_back({QStringLiteral("A3"), QStringLiteral(" 编制单位： ") + in.unitName});
    return plan;
}

// Carries the state that the steps of one run share. Nothing resets taxpayerId_, periodFirst_ or
// cash_, so each statement needs an object of its own; the entry points below construct one, call
// run once and drop it.
class CashFlowStatementRun {
  public:
    // The session and the workbook are held by reference and must outlive the run. The sheet names
    // and the layout are fixed here from the standard bound at this moment, so the binding must be
    // settled before construction.
    CashFlowStatementRun(lanhe::Session& session, StatementBuilder builder, spreadsheet::Workbook& workbook)
        : session_(session),
          builder_(builder),
          standard_(cashFlowStandardOf(builder)),
          workbook_(workbook),
          choice_(statementChoice(builder, session.binding.currentStandard)) {}

    StatementStatus run();

  private:
    // A value means the run must stop with that status; an empty optional means it may go on.
    // readCashBalances follows the same convention.
    std::optional<StatementStatus> refusal() const;
    workbook::DataResult<spreadsheet::CellBlockView> identifiedVouchers();
    StatementStatus dataError(const workbook::DataError& error);
    std::optional<StatementStatus> readCashBalances();
    void write(const StatementLines& lines);
    void writeLine(spreadsheet::Worksheet& sheet, int row, const ValueColumns& columns, const Decimal& period,
                   const Decimal& year) const;

    lanhe::Session& session_;
    StatementBuilder builder_;
    CashFlowStandard standard_;
    spreadsheet::Workbook& workbook_;
    StatementChoice choice_;
    // Stays empty for the non-profit statement, whose header has no taxpayer line.
    QString taxpayerId_;
    bool periodFirst_ = false;
    std::optional<CashBalances> cash_;
};

// Looks for the template before the run changes anything. Without this early check the
// identification would already have written items to the voucher sheet by the time the output
// sheet turned out to have no template.
std::optional<StatementStatus> CashFlowStatementRun::refusal() const {
    const QString templateSheet = choice_.templateSheet.toString();
    if (workbook_.findSheet(templateSheet) != nullptr)
        return std::nullopt;
    QString message = QStringLiteral("提示：账套文件中缺少模板表“%1”，无法生成“%2”。")
                          .arg(templateSheet, choice_.outputSheet);
    // The reassurance about the old statement is added just when there is one, since the output
    // sheet may never have been built.
    if (workbook_.findSheet(choice_.outputSheet.toString()) != nullptr)
        message += QStringLiteral("原有的“%1”保持不变。").arg(choice_.outputSheet);
    return toldStatus(StatementOutcome::Refused, message);
}

// Fills in the cash-flow items and returns the voucher block that the sums are taken from. A data
// error ends the run, skipped cells are told and passed over, and a spreadsheet error leads to the
// second reading below.
workbook::DataResult<spreadsheet::CellBlockView> CashFlowStatementRun::identifiedVouchers() {
    spreadsheet::Worksheet& sheet = workbook_.sheetNamed(workbook::VoucherSheet.toString());
    try {
        const workbook::DataResult<CashFlowItemsRun> identified =
            identifyCashFlowItemsInWorkbook(workbook_, standard_);
        if (!identified)
            return identified.error();
        if (!identified->identification.skipped.empty())
            ui::MessageBox(skippedCellsMessage(identified->identification.skipped));
        return identified->vouchers;
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The statement goes on without the items that could not be written; its own check names the
        // first cash line that still lacks one.
        ui::MessageBox(error.message());
    }
    // After a spreadsheet error there is no block from the identification to hand on, so the sheet
    // is read again, up to the item column, with whatever items it holds now. The voucher lines of
    // this fresh block have to be checked here before they can be summed.
    const spreadsheet::CellBlockView vouchers =
        workbook::viewSheetBlock(sheet, workbook::columnNumber(workbook::VoucherColumn::CashFlow));
    if (std::optional<workbook::DataError> error = workbook::voucherLinesError(vouchers))
        return *error;
    return vouchers;
}

// Turns an error in the data into the status of the run. If the error lies in the item column and
// that column is hidden, it is widened first.
StatementStatus CashFlowStatementRun::dataError(const workbook::DataError& error) {
    const int itemColumn = workbook::columnNumber(workbook::VoucherColumn::CashFlow);
    if (standard_ == CashFlowStandard::SmallEnterprise && error.column == itemColumn) {
        // The user must see the column the message sends them to.
        spreadsheet::SheetStructure& structure =
            workbook_.sheetNamed(workbook::VoucherSheet.toString()).structure();
        // A width of 0 is a hidden column. A column that is already visible keeps the width the
        // user gave it.
        if (structure.columnWidth(itemColumn) == 0)
            structure.setColumnWidth(itemColumn, itemColumn, RevealedItemColumnWidth);
    }
    return toldStatus(StatementOutcome::DataError, error.message);
}

std::optional<StatementStatus> CashFlowStatementRun::readCashBalances() {
    const workbook::DataResult<balances::AccountSetBlocks> blocks =
        balances::readAccountSetBlocks(workbook_, false);
    if (!blocks)
        return toldStatus(StatementOutcome::DataError, blocks.error().message);
    const balances::BalanceInfoSettings info = balances::readBalanceInfoSettings(workbook_);
    // This is a copy: switching the breakdown off below does not change the user's own options in
    // the session.
    balances::TrialBalanceOptions options = session_.trialBalanceOptions;
    // Only first-level accounts are read: the item breakdown would be computed for nothing.
    options.showAuxDetail = false;
    // The trial balances are computed for periods of their own; the report period stays as the user set it.
    const lanhe::ReportPeriod end = session_.reportPeriod;
    const workbook::DataResult<balances::TrialBalance> atEnd =
        balances::ComputeTrialBalance(*blocks, info, end, options);
    if (!atEnd)
        return toldStatus(StatementOutcome::DataError, atEnd.error().message);
    // For a single month the first and the last month are the same, so one trial balance serves as
    // both and the second computation is saved.
    if (end.reportStartMonth == end.reportEndMonth) {
        cash_ = cashBalances(*atEnd, *atEnd);
        return std::nullopt;
    }
    // For a longer period the start side needs a trial balance of the first month alone. April to
    // June, for example, gives one for the whole of April to June and one for April.
    lanhe::ReportPeriod start = lanhe::monthPeriod(end.reportYear, end.reportStartMonth);
    const workbook::DataResult<balances::TrialBalance> atStart =
        balances::ComputeTrialBalance(*blocks, info, start, options);
    if (!atStart)
        return toldStatus(StatementOutcome::DataError, atStart.error().message);
    cash_ = cashBalances(*atEnd, *atStart);
    return std::nullopt;
}

// The order of the steps is the point of this method: whatever can stop the run comes before
// write, which replaces the old statement. The one change made earlier is the items in the voucher
// sheet, and those are meant to stay.
StatementStatus CashFlowStatementRun::run() {
    if (std::optional<StatementStatus> refused = refusal())
        return *refused;
    spreadsheet::Worksheet& infoSheet = workbook_.sheetNamed(workbook::InfoSheet.toString());
    if (builder_ == StatementBuilder::CashFlowStatement)
        taxpayerId_ = cellText(lanhe::readInfoCell(infoSheet, workbook::InfoSetting::TaxpayerId)).trimmed();
    // Not every layout has a flag for the column order; without one periodFirst_ stays false.
    if (choice_.periodFirstFlag)
        periodFirst_ = workbook::infoFlagFromCell(lanhe::readInfoCell(infoSheet, *choice_.periodFirstFlag));

    // The chart is loaded before the vouchers are identified, so a workbook with a faulty chart is
    // turned away before any item is written.
    const std::optional<spreadsheet::CellBlockView> chartSheet =
        workbook::viewSheetBlock(workbook_, workbook::ChartSheet);
    if (!chartSheet)
        return dataError(balances::missingSheetError(workbook::ChartSheet));
    const workbook::DataResult<balances::ChartAccounts> chart =
        balances::loadChartAccounts(*chartSheet, false);
    if (!chart)
        return dataError(chart.error());
    // Identification must come before the sums, which go by the item on each cash line and report
    // a line that has none.
    const workbook::DataResult<spreadsheet::CellBlockView> vouchers = identifiedVouchers();
    if (!vouchers)
        return dataError(vouchers.error());
    const workbook::DataResult<CashFlowSums> sums =
        sumCashFlowItems(*vouchers, session_.reportPeriod, standard_, *chart);
    if (!sums)
        return dataError(sums.error());
    // Under this standard the amount gathered as having no cash effect must come to exactly 0 for
    // the period; any remainder stops the run while the old statement is still in place.
    if (standard_ == CashFlowStandard::SmallEnterprise && !sums->noEffectPeriod.isZero())
        return toldStatus(StatementOutcome::DataError, noCashEffectMessage());
    if (builder_ == StatementBuilder::CashFlowStatement) {
        if (std::optional<StatementStatus> stopped = readCashBalances())
            return *stopped;
    }
    write(sums->lines);
    // The comparison comes after the writing because it only warns: the statement stays and the
    // run still counts as built, even when balances and flows disagree.
    if (cash_) {
        if (const std::optional<QString> warning = reconciliationWarning(*cash_, sums->lines))
            ui::MessageBox(*warning);
    }
    return status(StatementOutcome::Built);
}

void CashFlowStatementRun::writeLine(spreadsheet::Worksheet& sheet, int row, const ValueColumns& columns,
                                     const Decimal& period, const Decimal& year) const {
    // Every line is written, 0 included: a blank would look like a line the statement forgot.
    sheet.cell(row, columns.period).setValue(period.toDouble());
    sheet.cell(row, columns.year).setValue(year.toDouble());
}

// Fills a working copy made from the template and commits it at the very end. An exception on the
// way leaves before the commit. Rows are found by the line numbers in the sheet, so a template may
// move its lines within firstRow to lastRow.
void CashFlowStatementRun::write(const StatementLines& lines) {
    lanhe::RebuildRequest request =
        lanhe::outputRequest(choice_.outputSheet.toString(), choice_.templateSheet.toString());
    if (builder_ == StatementBuilder::NonProfitCashFlowStatement)
        request.placement = spreadsheet::Placement::Before;
    lanhe::StagedOutputSheet staged(workbook_, request, lanhe::StagingName::WorkingCopy);
    // This method has no status to return, so a copy that could not be made is reported by an
    // exception that carries the reason.
    if (staged.sheet() == nullptr)
        throw spreadsheet::SpreadsheetError(staged.failure());
    spreadsheet::Worksheet& sheet = *staged.sheet();
    if (choice_.formatLineNumbers) {
        for (const ColumnCells& cells : choice_.lineNumberCells)
            sheet.cell(cells.firstRow, cells.column)
                .resize(cells.lastRow - cells.firstRow + 1, 1)
                .setNumberFormat(LineNumberFormat.toString());
    }

    // The amounts must follow the same flag as the captions in the header, or they would stand
    // under the wrong headings.
    const ValueColumns columns = orderedValueColumns(choice_, periodFirst_);
    // The line numbers come from the first listed column and are read as one block instead of cell
    // by cell. The block counts from 1, so firstRow is its row 1, hence the + 1 in the loop.
    const int lineColumn = choice_.lineNumberCells.front().column;
    const spreadsheet::CellBlock numbers =
        sheet.cell(choice_.firstRow, lineColumn).resize(choice_.lastRow - choice_.firstRow + 1, 1).values();
    for (int row = choice_.firstRow; row <= choice_.lastRow; ++row) {
        const std::optional<int> line =
            workbook::reportLineFromCell(numbers.at(row - choice_.firstRow + 1, 1));
        // Headings and blank rows have no line number and keep what the template gives them.
        if (!line)
            continue;
        if (cash_ && *line == OpeningCashLine) {
            writeLine(sheet, row, columns, cash_->periodOpening, cash_->yearOpening);
            continue;
        }
        // The closing balance is the same for both columns, since the period and the year to date
        // end on the same day; the opening balances above differ.
        if (cash_ && *line == ClosingCashLine) {
            writeLine(sheet, row, columns, cash_->closing, cash_->closing);
            continue;
        }
        // A line without a role, or without an entry in the sums, is left alone, so whatever the
        // template holds there, such as a formula, survives.
        const CashFlowLineRole role = cashFlowLineRole(standard_, *line);
        const auto found = lines.find(*line);
        if (role == CashFlowLineRole::None || found == lines.end())
            continue;
        const LineAmounts& amounts = found->second;
        // Payments are printed as positive figures, so the sign is turned for every role but
        // Inflow: a sum of -500 on a payment line appears as 500, and a net refund of 80 as -80.
        if (role == CashFlowLineRole::Inflow)
            writeLine(sheet, row, columns, amounts.period, amounts.year);
        else
            writeLine(sheet, row, columns, -amounts.period, -amounts.year);
    }

    const HeaderPlan header = cashFlowHeaderPlan(
        {builder_, session_.reportPeriod, session_.binding.currentUnitName, taxpayerId_, periodFirst_});
    writeHeader(sheet, header);
    // The commit comes after the last amount and caption, so an unfinished sheet never takes the
    // old one's place. The selection follows it and is made on the sheet that stays.
    staged.commit();
    sheet.range(header.selectedCell).select();
}

}  // namespace

// Any builder other than the non-profit one counts as small-enterprise, so a new cash-flow builder
// has to be added here.
CashFlowStandard cashFlowStandardOf(StatementBuilder builder) {
    return builder == StatementBuilder::NonProfitCashFlowStatement ? CashFlowStandard::NonProfit
                                                                   : CashFlowStandard::SmallEnterprise;
}

// For a caller that already has the workbook open: no operation frame is set up, so binding and
// saving remain with that caller.
StatementStatus buildCashFlowStatementInWorkbook(lanhe::Session& session, StatementBuilder builder,
                                                 spreadsheet::Workbook& workbook) {
    return runTellingFailure([&] { return CashFlowStatementRun(session, builder, workbook).run(); });
}

StatementStatus buildCashFlowStatement(lanhe::Session& session, StatementBuilder builder,
                                       bool saveChangedWorkbooks) {
    return buildInOperationFrame(session, saveChangedWorkbooks, {}, [&](spreadsheet::Workbook& workbook) {
        return CashFlowStatementRun(session, builder, workbook).run();
    });
}

// Runs the identification without a statement. Faults are returned in the outcome instead of
// thrown, and ran becomes true only after the identification has succeeded.
CashFlowItemsOutcome identifyCashFlowItemsOfAccountSet(lanhe::Session& session, CashFlowStandard standard,
                                                       bool saveChangedWorkbooks) {
    lanhe::OperationFrame frame(
        session,
        {.bind = true, .reportMissingWorkbook = false, .saveChangedWorkbooks = saveChangedWorkbooks});
    CashFlowItemsOutcome outcome;
    // If the frame could not attach an account set, the reason goes back in the message without a
    // box being shown here.
    if (!frame.ready()) {
        outcome.message = frame.attachResult().message;
        return outcome;
    }
    try {
        const workbook::DataResult<CashFlowItemsRun> identified =
            identifyCashFlowItemsInWorkbook(frame.workbook(), standard);
        // A data error leaves ran false and both counts at 0. It is told to the user, but unlike a
        // spreadsheet error it does not mark the frame as failed.
        if (!identified) {
            outcome.message = identified.error().message;
            ui::MessageBox(outcome.message);
            return outcome;
        }
        const CashFlowItemsRun& run = *identified;
        outcome.ran = true;
        outcome.filled = static_cast<int>(run.identification.fills.size());
        outcome.skippedCells = static_cast<int>(run.identification.skipped.size());
        if (!run.identification.skipped.empty())
            ui::MessageBox(skippedCellsMessage(run.identification.skipped));
    } catch (const spreadsheet::SpreadsheetError& error) {
        outcome.message = error.message();
        ui::MessageBox(outcome.message);
        frame.fail();
    }
    return outcome;
}

}  // namespace statements
