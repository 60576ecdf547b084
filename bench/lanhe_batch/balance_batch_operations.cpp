#include "balance_batch_operations.h"
#include "batch_binding.h"

#include "balances/account_summary_sheet.h"
#include "balances/balance_report_commands.h"
#include "balances/monthly_trial_balance_sheet.h"
#include "balances/trial_balance_sheet.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

// A whole number from first to last, or nothing when the option is not given.
std::optional<int> wholeNumber(const BatchArguments& arguments, const char* name, int first, int last) {
    const QString key = QLatin1String(name);
    if (!arguments.options.contains(key))
        return std::nullopt;
    return wholeNumberOption(arguments, key, first, last, first);
}

// The period of the command line; what it leaves out comes from the last voucher, as the reports tab sets it.
lanhe::ReportPeriod reportPeriod(const BatchArguments& arguments, const lanhe::BindingState& binding) {
    const int year = wholeNumber(arguments, "year", 1900, 9999).value_or(binding.lastVoucherYear);
    const std::optional<int> month = wholeNumber(arguments, "month", 1, 12);
    const std::optional<int> startMonth = wholeNumber(arguments, "start-month", 1, 12);
    const std::optional<int> quarter = wholeNumber(arguments, "quarter", 1, 4);
    if (quarter) {
        if (month || startMonth)
            throw SpreadsheetError(QStringLiteral("--quarter 不能与 --month 或 --start-month 同时使用。"));
        return lanhe::quarterPeriod(year, *quarter);
    }
    lanhe::ReportPeriod period = lanhe::monthPeriod(year, month.value_or(binding.lastVoucherMonth));
    if (startMonth) {
        if (*startMonth > period.reportEndMonth)
            throw SpreadsheetError(QStringLiteral("--start-month 不能晚于 --month。"));
        period.reportStartMonth = *startMonth;
    }
    return period;
}

struct BoundInput {
    lanhe::Session session;
    balances::BalanceReportInput input;
};

// Binds as the program does (voucher years, unit name) and gathers the report's input.
void bind(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
          const BatchArguments& arguments, BoundInput& bound) {
    bindAccountSet(bound.session, application, workbook);
    bound.session.reportPeriod = reportPeriod(arguments, bound.session.binding);
    bound.session.trialBalanceOptions = {
        .showAuxDetail = !arguments.options.contains(QStringLiteral("no-aux")),
        .cumulativeAcrossYears = arguments.options.contains(QStringLiteral("cumulative")),
    };
    bound.input = balances::reportInput(bound.session);
}

void saveOrFail(const balances::ReportSheetOutcome& outcome, spreadsheet::Workbook& workbook,
                QStringView sheet, const BatchArguments& arguments) {
    // Why the sheet was not made has been told through the message sink already.
    if (!outcome.written())
        throw SpreadsheetError(QStringLiteral("未生成“%1”。").arg(sheet));
    workbook.saveAs(arguments.output);
}

}  // namespace

const std::vector<BatchOption>& balanceBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"year", "Y", "balances: the report year (default: the last voucher's)"},
        {"month", "M", "balances: the period's (last) month (default: the last voucher's)"},
        {"start-month", "M", "balances: the first month of a month range ending at --month"},
        {"quarter", "Q", "balances: quarter 1..4 instead of a month"},
        {"cumulative", nullptr, "trial-balance: year columns across years"},
        {"no-aux", nullptr, "trial-balance: no auxiliary-item rows"},
    };
    return options;
}

void writeTrialBalance(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments) {
    BoundInput bound;
    bind(application, workbook, arguments, bound);
    const balances::ReportSheetOutcome outcome = balances::produceTrialBalanceSheet(workbook, bound.input);
    if (outcome.verdict == balances::TotalsVerdict::Unbalanced)
        ui::MessageBox(balances::unbalancedQuestion(), ui::Buttons::YesNo, balances::UnbalancedQuestionTitle);
    else if (outcome.written() && outcome.verdict == balances::TotalsVerdict::Empty)
        ui::MessageBox(balances::emptyTrialBalanceMessage());
    saveOrFail(outcome, workbook, u"科目余额表", arguments);
}

void writeMonthlyTrialBalance(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                              const BatchArguments& arguments) {
    BoundInput bound;
    bind(application, workbook, arguments, bound);
    saveOrFail(balances::produceMonthlyTrialBalanceSheet(workbook, bound.input), workbook, u"科目余额表02",
               arguments);
}

void writeAccountSummary(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                         const BatchArguments& arguments) {
    BoundInput bound;
    bind(application, workbook, arguments, bound);
    saveOrFail(balances::produceAccountSummarySheet(workbook, bound.input), workbook, u"科目汇总表",
               arguments);
}

}  // namespace batch
