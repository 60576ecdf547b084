#include "app/guide_pages.h"

#include "guides/windows/audit_service_form9300.h"
#include "guides/windows/cloud_service_links_form9016.h"
#include "guides/windows/cloud_service_pictures_form9010.h"
#include "guides/windows/control_installer_form9030.h"
#include "guides/windows/guide_windows.h"
#include "guides/windows/navigation_guide_form9007.h"
#include "guides/windows/quick_entry_guide_form9901.h"
#include "guides/windows/service_page_form9912.h"

namespace lanhe {

void provideGuidePages(PanelActions& actions, std::function<guides::GuideWindows&()> pages) {
    actions.provide(PanelAction::ControlInstaller, [pages] { pages().form9030().open(); });
    actions.provide(PanelAction::FirstUseGuide, [pages] { pages().form9007().open(); });
    actions.provide(PanelAction::ServicePage, [pages] { pages().form9912().open(); });
    actions.provide(PanelAction::AuditServicePage, [pages] { pages().form9300().open(); });
    actions.provide(PanelAction::CloudServicePictureAdvert, [pages] { pages().form9010().open(); });
    actions.provide(PanelAction::CloudServiceAdvert, [pages] { pages().form9016().open(); });
    actions.provide(PanelAction::QuickEntryGuide, [pages] { pages().form9901().open(); });
}

}  // namespace lanhe
