#pragma once
// The reports tab's balance reports ("科目余额表", "科目余额表02", "科目汇总表") and the trial-balance
// options window, given to the panel's actions at program start. The reports make way for their work by
// minimising the panel behind the floating window; the options picture opens the window or closes it when it
// is open.

#include <QWidget>
#include <functional>

#include "app/panel/panel_actions.h"
#include "balances/data_check_chain.h"

namespace balances {
class Form9026;
}

namespace lanhe {

struct Session;

struct BalanceReportWindows {
    std::function<QWidget&()> mainPanel;                 // Form9000, created on first use
    std::function<void()> showFloatingWindow;            // Form9001
    std::function<balances::Form9026&()> optionsWindow;  // created on first use
    balances::DataCheckLinks checks;                     // the checks of Form9200 and the window Form9800
};

void provideBalanceReports(PanelActions& actions, Session& session, BalanceReportWindows windows);

}  // namespace lanhe
