/*
 * Registers an action for each income statement and for the income and expense detail, all served
 * by one builder function that is told which one to make. Registration builds nothing; running an
 * action clears the panel away first and then builds.
 */
#include "app/panel/panel_statements.h"

#include <utility>

#include "app/floating/floating_window_form9001.h"
#include "app/program_windows.h"
#include "statements/income_statements.h"

namespace lanhe {

void provideIncomeStatements(PanelActions& actions, Session& session, ProgramWindows& windows) {
    // The names on the two sides do not always match: TaxIncomeStatement is made by the
    // SmallEnterpriseIncomeStatement builder.
    const std::pair<PanelAction, statements::StatementBuilder> incomeStatements[] = {
        {PanelAction::IncomeStatement, statements::StatementBuilder::IncomeStatement},
        {PanelAction::OldSystemIncomeStatement, statements::StatementBuilder::OldSystemIncomeStatement},
        {PanelAction::TaxIncomeStatement, statements::StatementBuilder::SmallEnterpriseIncomeStatement},
        {PanelAction::TaxIncomeStatement04, statements::StatementBuilder::IncomeStatement04},
        {PanelAction::IncomeExpenseDetail, statements::StatementBuilder::IncomeExpenseDetail},
    };
    for (const auto& [action, builder] : incomeStatements) {
        // The builder is copied since the table is local; session and windows are references and
        // must outlive the action.
        actions.provide(action, [&session, &windows, builder = builder] {
            windows.mainPanel().showMinimized();
            windows.floatingWindow().showFloating(session);
            // The statement tells the user itself why it was not built; the panel has nothing to add.
            statements::buildIncomeStatement(session, builder);
        });
    }
}

}  // namespace lanhe
