#pragma once
// The cash-flow statements as the panel provides them (Form9000.Command1_Click and Command12_Click): each
// folds the panel away behind the floating window and builds its statement for the report period.

#include "app/panel/panel_actions.h"
#include "session/session.h"

namespace lanhe {

class ProgramWindows;

void provideCashFlowStatements(PanelActions& actions, Session& session, ProgramWindows& windows);

}  // namespace lanhe
