#pragma once
// The vouchers tab's carry-forward and the fixed-assets tab's entries as the panel runs them: the two
// generating windows and the two row tools, which unprotect the register with the program's password; and
// the settings hub's bulk voucher tools (protection, name refresh, renumbering).

#include <functional>

class QWidget;

namespace os {
class ProgramSettings;
}
namespace vouchers {
class Form9028;
class Form9902;
class Form9904;
class Form9906;
class Form9914;
}  // namespace vouchers

namespace lanhe {

class PanelActions;
struct Session;

struct VoucherToolWindows {
    std::function<vouchers::Form9902&()> carryForwardWindow;
    std::function<vouchers::Form9028&()> depreciationWindow;
    std::function<vouchers::Form9904&()> renumberingWindow;
    std::function<vouchers::Form9906&()> protectionWindow;
    std::function<vouchers::Form9914&()> nameRefreshWindow;
};

void provideVoucherTools(PanelActions& actions, Session& session, os::ProgramSettings& settings,
                         VoucherToolWindows windows);

}  // namespace lanhe
