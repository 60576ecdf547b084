/*
 * Connects panel actions to the voucher tool windows and to the two fixed-asset row commands. A
 * window action calls its callback when it runs and shows the window it gets back, so the window
 * need not exist at registration.
 */
#include "app/panel/voucher_tool_actions.h"

#include "app/panel/panel_actions.h"
#include "platform/os/program_settings.h"
#include "vouchers/fixed_asset_row_commands.h"
#include "vouchers/windows/account_name_refresh_form9914.h"
#include "vouchers/windows/carry_forward_form9902.h"
#include "vouchers/windows/depreciation_form9028.h"
#include "vouchers/windows/voucher_protection_form9906.h"
#include "vouchers/windows/voucher_renumbering_form9904.h"

namespace lanhe {

// The session and settings are captured by reference and must live as long as the actions can run;
// the window callbacks are copied.
void provideVoucherTools(PanelActions& actions, Session& session, os::ProgramSettings& settings,
                         VoucherToolWindows windows) {
    actions.provide(PanelAction::CarryForward, [windows] { windows.carryForwardWindow().showWindow(); });
    actions.provide(PanelAction::DepreciationVoucher,
                    [windows] { windows.depreciationWindow().showWindow(); });
    actions.provide(PanelAction::VoucherProtection, [windows] { windows.protectionWindow().showWindow(); });
    actions.provide(PanelAction::VoucherRenumbering, [windows] { windows.renumberingWindow().showWindow(); });
    actions.provide(PanelAction::AccountNameRefresh, [windows] { windows.nameRefreshWindow().showWindow(); });
    // The password is asked from the settings at each run instead of being stored in the handler.
    actions.provide(PanelAction::InsertFixedAssetRows, [&session, &settings] {
        vouchers::runInsertFixedAssetRows(session, settings.fixedAssetSheetPassword());
    });
    actions.provide(PanelAction::DeleteFixedAssetRows, [&session, &settings] {
        vouchers::runDeleteFixedAssetRows(session, settings.fixedAssetSheetPassword());
    });
}

}  // namespace lanhe
