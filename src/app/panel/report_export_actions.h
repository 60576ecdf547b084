#pragma once
// The reports tab's "报表导出" (Form9080) and "财务指标表" (Form9082) as the panel provides them. Each
// opening makes its window afresh with its defaults; closing it shows the panel minimised and the
// floating window.

#include "app/panel/panel_actions.h"
#include "balances/data_check_chain.h"
#include "session/session.h"

namespace lanhe {

class ProgramWindows;

// The report export and the indicator table; an unbalanced balance sheet among their statements offers
// the data checks.
void provideReportExport(PanelActions& actions, Session& session, ProgramWindows& windows,
                         const balances::DataCheckLinks& checks);

}  // namespace lanhe
