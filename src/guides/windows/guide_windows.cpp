/*
 * Builds each page when its accessor is first called and returns that same object afterwards. The
 * pages get references to the shared settings and copies of the links, so changing links_ later
 * would not reach a page already built. The accessors do not show anything; the caller opens the
 * page.
 */
#include "guides/windows/guide_windows.h"

#include "guides/windows/audit_service_form9300.h"
#include "guides/windows/cloud_service_links_form9016.h"
#include "guides/windows/cloud_service_pictures_form9010.h"
#include "guides/windows/first_use_wizard_form9009.h"
#include "guides/windows/help_downloads_form9005.h"
#include "guides/windows/macro_module_prompt_form9006.h"
#include "guides/windows/navigation_guide_form9007.h"
#include "guides/windows/quick_entry_guide_form9901.h"
#include "guides/windows/service_page_form9912.h"

namespace guides {
namespace {

// The arguments count just for the call that builds the window; later calls ignore them.
template <typename Window, typename... Arguments>
Window& onFirstUse(std::unique_ptr<Window>& window, Arguments&&... arguments) {
    if (!window)
        window = std::make_unique<Window>(std::forward<Arguments>(arguments)...);
    return *window;
}

}  // namespace

GuideWindows::GuideWindows(lanhe::Session& session, os::ProgramSettings& settings,
                           InstallationCheckSetup installationCheck, GuideLinks links)
    : session_(session),
      settings_(settings),
      installationCheck_(std::move(installationCheck)),
      links_(std::move(links)) {
    // A link given by the caller is kept. The default must be in place before a page copies
    // links_, and it builds the prompt when followed, not here. It captures this, so it is valid
    // only while this object lives.
    if (!links_.showMacroModulePrompt)
        links_.showMacroModulePrompt = [this] { form9006().open(); };
}

// Defined here because unique_ptr needs the complete page types to delete them, and the header
// merely declares most of them.
GuideWindows::~GuideWindows() = default;

Form9005& GuideWindows::form9005() {
    return onFirstUse(helpDownloads_, settings_, links_);
}
Form9006& GuideWindows::form9006() {
    return onFirstUse(macroModulePrompt_, settings_, links_);
}
Form9007& GuideWindows::form9007() {
    return onFirstUse(navigation_, session_, settings_, links_);
}
Form9009& GuideWindows::form9009() {
    return onFirstUse(wizard_, settings_, links_);
}
Form9010& GuideWindows::form9010() {
    return onFirstUse(cloudPictures_, settings_, links_);
}
Form9016& GuideWindows::form9016() {
    return onFirstUse(cloudLinks_, settings_, links_);
}
Form9030& GuideWindows::form9030() {
    // The page receives its own copy of the check setup, so installationCheck_ stays intact.
    return onFirstUse(controlInstaller_, settings_, installationCheck_, links_);
}
Form9300& GuideWindows::form9300() {
    return onFirstUse(auditService_, settings_, links_);
}
Form9901& GuideWindows::form9901() {
    return onFirstUse(quickEntry_, links_);
}
Form9912& GuideWindows::form9912() {
    return onFirstUse(servicePage_, settings_, links_);
}

}  // namespace guides
