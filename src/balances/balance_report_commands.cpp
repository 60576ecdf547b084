#include "balances/balance_report_commands.h"

#include "balances/account_summary_sheet.h"
#include "balances/monthly_trial_balance_sheet.h"
#include "balances/trial_balance_sheet.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"

namespace balances {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Switches the cumulative option off when the run ends, however it ends. Declared before the operation
// frame, it acts after the frame has put the shared state back on a failure.
class CumulativeOptionUsedUp {
  public:
    explicit CumulativeOptionUsedUp(workbook::TrialBalanceOptions& options) : options_(options) {}
    ~CumulativeOptionUsedUp() {
        if (armed_)
            options_.cumulativeAcrossYears = false;
    }
    CumulativeOptionUsedUp(const CumulativeOptionUsedUp&) = delete;
    CumulativeOptionUsedUp& operator=(const CumulativeOptionUsedUp&) = delete;

    // No trial balance ran: the option waits for the next one.
    void dismiss() { armed_ = false; }

  private:
    workbook::TrialBalanceOptions& options_;
    bool armed_ = true;
};

void stepAside(const BalanceReportLinks& links) {
    if (links.stepAside)
        links.stepAside();
}

void bringSpreadsheetToFront(const lanhe::Session& session) {
    if (session.binding.spreadsheetApp != nullptr)
        session.binding.spreadsheetApp->bringToFront();
}

using Producer = ReportSheetOutcome (*)(spreadsheet::Workbook&, const BalanceReportInput&);

// Produces one sheet inside the operation frame; a spreadsheet failure is told to the user and puts the
// shared state back.
ReportSheetOutcome produceInFrame(lanhe::OperationFrame& frame, const lanhe::Session& session,
                                  Producer produce) {
    try {
        return produce(frame.workbook(), reportInput(session));
    } catch (const spreadsheet::SpreadsheetError& error) {
        frame.fail();
        ui::MessageBox(error.message());
        return {};
    }
}

}  // namespace

BalanceReportInput reportInput(const lanhe::Session& session) {
    return {session.binding.currentUnitName, session.reportPeriod, session.trialBalanceOptions};
}

QString emptyTrialBalanceMessage() {
    return QStringLiteral(
        "提示：所选期间的科目余额表中没有任何科目的余额或发生额，无法核对借贷是否平衡。请检查科目设置表的年初"
        "余额"
        "和凭证表中的凭证。");
}

QString upgradeQuestion() {
    return QStringLiteral("      当前excel数据文件版本过低，需要升级后才能使用此功能。") + kLineBreak +
           kLineBreak +
           QStringLiteral("      如需升级excel数据文件，请点击下方是 ，在新窗口中选择升级方案一。") +
           kLineBreak + kLineBreak +
           QStringLiteral("      升级过程将下载新的excel数据文件，并将当前文件数据自动迁移到新文件中。") +
           kLineBreak + kLineBreak + kLineBreak + kLineBreak +
           QStringLiteral("      是否转到升级面进行excel数据文件升级？");
}

void runTrialBalanceSheet(lanhe::Session& session, const BalanceReportLinks& links) {
    CumulativeOptionUsedUp usedUp(session.trialBalanceOptions);
    ReportSheetOutcome outcome;
    {
        lanhe::OperationFrame frame(session, {.reportMissingWorkbook = true});
        if (!frame.ready()) {
            usedUp.dismiss();
            return;
        }
        stepAside(links);
        outcome = produceInFrame(frame, session, produceTrialBalanceSheet);
    }
    if (outcome.written()) {
        if (outcome.verdict == TotalsVerdict::Unbalanced)
            offerDataChecks(session, links.checks);
        else if (outcome.verdict == TotalsVerdict::Empty)
            ui::MessageBox(emptyTrialBalanceMessage());
    }
    bringSpreadsheetToFront(session);
}

void runMonthlyTrialBalanceSheet(lanhe::Session& session, const BalanceReportLinks& links) {
    CumulativeOptionUsedUp usedUp(session.trialBalanceOptions);
    bool templateMissing = false;
    {
        lanhe::OperationFrame frame(session, {.reportMissingWorkbook = true});
        if (!frame.ready()) {
            usedUp.dismiss();
            return;
        }
        templateMissing = !hasMonthlyTrialBalanceTemplate(frame.workbook());
        if (!templateMissing) {
            stepAside(links);
            produceInFrame(frame, session, produceMonthlyTrialBalanceSheet);
        }
    }
    if (templateMissing) {
        usedUp.dismiss();
        if (ui::MessageBox(upgradeQuestion(), ui::Buttons::YesNo, UpgradeQuestionTitle, ui::Answer::No) ==
                ui::Answer::Yes &&
            links.openWorkbookUpgrade)
            links.openWorkbookUpgrade();
        return;
    }
    bringSpreadsheetToFront(session);
}

void runAccountSummarySheet(lanhe::Session& session, const BalanceReportLinks& links) {
    {
        lanhe::OperationFrame frame(session, {.reportMissingWorkbook = true});
        if (!frame.ready())
            return;
        stepAside(links);
        produceInFrame(frame, session, produceAccountSummarySheet);
    }
    bringSpreadsheetToFront(session);
}

}  // namespace balances
