#pragma once
// The guide, help and service pages of one program run, each created on first use and existing once.

#include <memory>

#include "guides/windows/control_installer_form9030.h"
#include "guides/windows/guide_links.h"

namespace os {
class ProgramSettings;
}

namespace lanhe {
struct Session;
}

namespace guides {

class Form9005;
class Form9006;
class Form9007;
class Form9009;
class Form9010;
class Form9016;
class Form9300;
class Form9901;
class Form9912;

class GuideWindows {
  public:
    GuideWindows(lanhe::Session& session, os::ProgramSettings& settings,
                 InstallationCheckSetup installationCheck, GuideLinks links);
    ~GuideWindows();
    GuideWindows(const GuideWindows&) = delete;
    GuideWindows& operator=(const GuideWindows&) = delete;

    Form9005& form9005();  // help downloads
    Form9006& form9006();  // the WPS macro module
    Form9007& form9007();  // first-use navigation
    Form9009& form9009();  // first-use wizard
    Form9010& form9010();  // cloud service, pictures
    Form9016& form9016();  // cloud service, links
    Form9030& form9030();  // control installer
    Form9300& form9300();  // audit service
    Form9901& form9901();  // quick entry
    Form9912& form9912();  // service page

  private:
    lanhe::Session& session_;
    os::ProgramSettings& settings_;
    InstallationCheckSetup installationCheck_;
    GuideLinks links_;

    std::unique_ptr<Form9005> helpDownloads_;
    std::unique_ptr<Form9006> macroModulePrompt_;
    std::unique_ptr<Form9007> navigation_;
    std::unique_ptr<Form9009> wizard_;
    std::unique_ptr<Form9010> cloudPictures_;
    std::unique_ptr<Form9016> cloudLinks_;
    std::unique_ptr<Form9030> controlInstaller_;
    std::unique_ptr<Form9300> auditService_;
    std::unique_ptr<Form9901> quickEntry_;
    std::unique_ptr<Form9912> servicePage_;
};

}  // namespace guides
