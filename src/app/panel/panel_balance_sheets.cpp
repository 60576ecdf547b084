/*
 * Registers the three balance sheet actions, each of which minimises the panel, shows the floating
 * window and then builds the sheet its table entry names.
 */
#include "app/panel/panel_balance_sheets.h"

#include <utility>

#include "app/floating/floating_window_form9001.h"
#include "app/program_windows.h"
#include "statements/balance_sheets.h"

namespace lanhe {

// The actions keep references to session and windows, so both must outlive them. The links are
// copied into each action.
void provideBalanceSheets(PanelActions& actions, Session& session, ProgramWindows& windows,
                          const balances::DataCheckLinks& checks) {
    statements::BalanceSheetLinks links;
    links.hideRecalculationCaption = [&windows] {
        // The caption is looked up when the link runs, and a missing one is skipped.
        if (QWidget* caption = windows.mainPanel().findChild<QWidget*>(QStringLiteral("Label36")))
            caption->hide();
    };
    links.checks = checks;

    const std::pair<PanelAction, statements::StatementBuilder> balanceSheets[] = {
        {PanelAction::BalanceSheet, statements::StatementBuilder::BalanceSheet},
        {PanelAction::OldSystemBalanceSheet, statements::StatementBuilder::OldSystemBalanceSheet},
        {PanelAction::TaxBalanceSheet, statements::StatementBuilder::SmallEnterpriseBalanceSheet},
    };
    for (const auto& [action, builder] : balanceSheets) {
        // builder is copied by name because C++17 does not let a lambda capture a structured
        // binding directly.
        actions.provide(action, [&session, &windows, links, builder = builder] {
            windows.mainPanel().showMinimized();
            windows.floatingWindow().showFloating(session);
            // The sheet tells the user itself why it was not built; the panel has nothing to add.
            statements::buildBalanceSheet(session, builder, links);
        });
    }
}

}  // namespace lanhe
