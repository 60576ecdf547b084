#pragma once
// The panel's and the settings hub's entries into the guide, help and service pages.

#include <functional>

#include "app/panel/panel_actions.h"

namespace guides {
class GuideWindows;
}

namespace lanhe {

void provideGuidePages(PanelActions& actions, std::function<guides::GuideWindows&()> pages);

}  // namespace lanhe
