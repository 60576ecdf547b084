/*
 * Registers an action for each of the two cash-flow statements, pairing it with the builder that
 * makes the statement. Registration builds nothing; the stored action minimizes the panel, shows
 * the floating window and then builds.
 */
#include "app/panel/panel_cash_flow_statements.h"

#include <utility>

#include "app/floating/floating_window_form9001.h"
#include "app/program_windows.h"
#include "statements/cash_flow_statements.h"

namespace lanhe {

void provideCashFlowStatements(PanelActions& actions, Session& session, ProgramWindows& windows) {
    const std::pair<PanelAction, statements::StatementBuilder> cashFlowStatements[] = {
        {PanelAction::CashFlowStatement, statements::StatementBuilder::CashFlowStatement},
        {PanelAction::NonProfitCashFlowStatement, statements::StatementBuilder::NonProfitCashFlowStatement},
    };
    for (const auto& [action, builder] : cashFlowStatements) {
        // Session and windows are captured by reference and must outlive the action; the builder
        // is copied because the table ends with this function.
        actions.provide(action, [&session, &windows, builder = builder] {
            windows.mainPanel().showMinimized();
            windows.floatingWindow().showFloating(session);
            // The statement tells the user itself why it was not built.
            statements::buildCashFlowStatement(session, builder);
        });
    }
}

}  // namespace lanhe
