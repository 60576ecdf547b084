#pragma once
// The income statements as the panel provides them (Form9000.Command6_Click, Command10_Click,
// Command14_Click and Command22_Click): each folds the panel away behind the floating window and builds its
// statement for the report period the tab's selectors set.

#include "app/panel/panel_actions.h"
#include "session/session.h"

namespace lanhe {

class ProgramWindows;

void provideIncomeStatements(PanelActions& actions, Session& session, ProgramWindows& windows);

}  // namespace lanhe
