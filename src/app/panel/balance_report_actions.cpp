#include "app/panel/balance_report_actions.h"

#include "app/panel/panel_commands.h"
#include "balances/balance_report_commands.h"
#include "balances/windows/trial_balance_options_form9026.h"

namespace lanhe {

void provideBalanceReports(PanelActions& actions, Session& session, BalanceReportWindows windows) {
    balances::BalanceReportLinks links;
    links.stepAside = [windows] {
        windows.mainPanel().showMinimized();
        windows.showFloatingWindow();
    };
    links.openWorkbookUpgrade = [&actions, windows] {
        launchWindow(actions, PanelAction::WorkbookUpgrade, windows.mainPanel(), LaunchOrder::HideThenOpen);
    };
    links.checks = windows.checks;

    actions.provide(PanelAction::TrialBalanceSheet,
                    [&session, links] { balances::runTrialBalanceSheet(session, links); });
    actions.provide(PanelAction::MonthlyTrialBalanceSheet,
                    [&session, links] { balances::runMonthlyTrialBalanceSheet(session, links); });
    actions.provide(PanelAction::AccountSummarySheet,
                    [&session, links] { balances::runAccountSummarySheet(session, links); });
    actions.provide(PanelAction::TrialBalanceOptions, [windows] { windows.optionsWindow().toggle(); });
    actions.provideVisibility(PanelAction::TrialBalanceOptions,
                              [windows] { return windows.optionsWindow().isVisible(); });
}

}  // namespace lanhe
