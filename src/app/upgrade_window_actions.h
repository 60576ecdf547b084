#pragma once
// The panel's actions for the workbook upgrade window Form9911 and the copy from an older workbook
// Form9910: each opening loads the window afresh, as closing unloads it.

#include <functional>
#include <memory>

#include "app/panel/panel_actions.h"

namespace os {
class ProgramSettings;
}

namespace migration {
class Form9910;
class Form9911;
}  // namespace migration

namespace lanhe {

struct Session;

struct UpgradeWindowLinks {
    std::function<void()> showMainPanel;
    std::function<void()> showCheckWindow;
    std::function<void()> showFloatingWindow;
};

class UpgradeWindows {
  public:
    UpgradeWindows(Session& session, os::ProgramSettings& settings, UpgradeWindowLinks links);
    ~UpgradeWindows();

    void provide(PanelActions& actions);

  private:
    void openForm9911();
    void openForm9910();

    Session& session_;
    os::ProgramSettings& settings_;
    UpgradeWindowLinks links_;
    std::unique_ptr<migration::Form9911> form9911_;
    std::unique_ptr<migration::Form9910> form9910_;
};

}  // namespace lanhe
