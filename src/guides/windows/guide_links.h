#pragma once
// The windows of other subsystems that the guides and service pages hand over to. The program gives its
// real windows; a test records the calls. A link nobody gave does nothing.

#include <functional>

namespace guides {

struct GuideLinks {
    std::function<void()> showMainPanel;          // Form9000, shown and restored
    std::function<void()> hideMainPanel;          // Form9000
    std::function<void()> minimiseMainPanel;      // Form9000 waits in the task bar
    std::function<void()> showBooksTab;           // Form9000.Label7_Click
    std::function<void()> showReportsTab;         // Form9000.Label6_Click
    std::function<void()> showSettingsHub;        // Form9900
    std::function<void()> showFloatingWindow;     // Form9001
    std::function<void()> showCheckWindow;        // Form9200
    std::function<void()> showWelcomeWindow;      // Form9002
    std::function<void()> showNewAccountSet;      // Form9003
    std::function<void()> showMacroModulePrompt;  // Form9006
};

inline void follow(const std::function<void()>& link) {
    if (link)
        link();
}

}  // namespace guides
