#pragma once
// The work behind the reports tab's three balance buttons: "科目余额表" (Form9000.Command2_Click),
// "科目余额表02" (Command19_Click) and "科目汇总表" (Command8_Click). Each binds once, writes its sheet in
// an operation frame and brings the spreadsheet to the front. The trial balance then compares its totals and,
// when they differ, offers the data checks; the twelve-month table first makes sure the workbook has its
// template and otherwise offers the workbook upgrade.

#include "balances/balance_report_input.h"
#include "balances/data_check_chain.h"

#include <QString>
#include <functional>

namespace lanhe {
struct Session;
}

namespace balances {

// What the commands reach in the rest of the program.
struct BalanceReportLinks {
    // A long operation makes way: the main panel is minimised and the floating window shown.
    std::function<void()> stepAside;
    DataCheckLinks checks;
    // Hides the main panel and opens the workbook upgrade wizard Form9911.
    std::function<void()> openWorkbookUpgrade;
};

// The unit of the last binding, the report period and the trial-balance options of the session.
BalanceReportInput reportInput(const lanhe::Session& session);

// Told when the trial balance lists no account at all: its zero totals prove nothing.
QString emptyTrialBalanceMessage();
// The question for a workbook without "科目余额表模板02" (Yes and No).
QString upgradeQuestion();
inline const QString UpgradeQuestionTitle = QStringLiteral("      Excel数据文件需要升级提示：");

// The cumulative option serves the one trial balance that follows it, whichever kind, and is switched off
// again however that run ends.
void runTrialBalanceSheet(lanhe::Session& session, const BalanceReportLinks& links);
void runMonthlyTrialBalanceSheet(lanhe::Session& session, const BalanceReportLinks& links);
void runAccountSummarySheet(lanhe::Session& session, const BalanceReportLinks& links);

}  // namespace balances
