#pragma once
// The balance sheets as the panel provides them (Form9000.Command4_Click, Command9_Click and
// Command13_Click): each folds the panel away behind the floating window and builds its sheet for the
// report period the tab's selectors set.

#include "app/panel/panel_actions.h"
#include "balances/data_check_chain.h"
#include "session/session.h"

namespace lanhe {

class ProgramWindows;

// checks: the data checks offered when the small-enterprise balance sheet does not balance.
void provideBalanceSheets(PanelActions& actions, Session& session, ProgramWindows& windows,
                          const balances::DataCheckLinks& checks);

}  // namespace lanhe
