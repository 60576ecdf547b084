#include "app/upgrade_window_actions.h"

#include <QCoreApplication>

#include "migration/windows/older_workbook_copy_form9910.h"
#include "migration/windows/upgrade_form9911.h"
#include "platform/os/program_folder.h"
#include "platform/os/program_settings.h"

namespace lanhe {

UpgradeWindows::UpgradeWindows(Session& session, os::ProgramSettings& settings, UpgradeWindowLinks links)
    : session_(session), settings_(settings), links_(std::move(links)) {}

UpgradeWindows::~UpgradeWindows() = default;

void UpgradeWindows::provide(PanelActions& actions) {
    actions.provide(PanelAction::WorkbookUpgrade, [this] { openForm9911(); });
    actions.provideVisibility(PanelAction::WorkbookUpgrade,
                              [this] { return form9911_ && form9911_->isVisible(); });
    actions.provide(PanelAction::OlderWorkbookCopy, [this] { openForm9910(); });
    actions.provideVisibility(PanelAction::OlderWorkbookCopy,
                              [this] { return form9910_ && form9910_->isVisible(); });
}

void UpgradeWindows::openForm9911() {
    if (!form9911_ || !form9911_->isVisible()) {
        // The help server serves the scheme-2 templates; this installation keeps them beside the others.
        const QString server = settings_.templateServerAddress();
        form9911_ = std::make_unique<migration::Form9911>(
            session_,
            migration::Form9911Settings{.upgrade = {.templateServerAddress = server,
                                                    .helpServerAddress = server,
                                                    .fixedAssetPassword = settings_.fixedAssetSheetPassword(),
                                                    .now = {}},
                                        .programFolder = os::programFolder(),
                                        .repairTools = migration::repairToolFiles()},
            migration::Form9911Links{.showMainPanel = links_.showMainPanel,
                                     .showCheckWindow = links_.showCheckWindow,
                                     .endProgram = [] { QCoreApplication::exit(0); }});
    }
    form9911_->show();
    form9911_->raise();
}

void UpgradeWindows::openForm9910() {
    if (!form9910_ || !form9910_->isVisible())
        form9910_ = std::make_unique<migration::Form9910>(
            session_, settings_.fixedAssetSheetPassword(),
            migration::Form9910Links{.showMainPanel = links_.showMainPanel,
                                     .showFloatingWindow = links_.showFloatingWindow});
    form9910_->show();
    form9910_->raise();
}

}  // namespace lanhe
