#pragma once
// Everything one run of the program holds: its settings, the embedded spreadsheet application, the shared
// session and the windows, each created on first use and existing once.

#include <QString>
#include <memory>

#include "app/account_set_windows.h"
#include "app/panel/panel_actions.h"
#include "app/program_windows.h"
#include "app/selection_behaviours.h"
#include "app/startup.h"
#include "app/upgrade_window_actions.h"
#include "app/voucher_browser_windows.h"
#include "balances/data_check_chain.h"
#include "browsers/account_browser/windows/account_tree_window.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/viewer/application_window.h"
#include "session/session.h"

namespace balances {
class Form9026;
}
namespace vouchers {
class Form9008;
class Form9028;
class Form9040;
class Form9902;
class Form9904;
class Form9906;
class Form9914;
}  // namespace vouchers
namespace migration {
class Form9032;
}
namespace checks {
class Form9200;
class Form9800;
}  // namespace checks
namespace browsers {
class Form9098;
class Form9100;
}  // namespace browsers
namespace guides {
class GuideWindows;
}

namespace lanhe {

class Form9000;
class Form9002;
class Form9900;

class ProgramContext final : public ProgramWindows {
  public:
    // The settings of lanhe.ini and the workbooks of the program folder; the user's new account sets and
    // the sample's copy go to the documents folder.
    ProgramContext();
    // documentsFolder empty: the program folder.
    ProgramContext(os::ProgramSettings settings, QString programFolder, QString documentsFolder = {});
    ~ProgramContext() override;
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    Session& session() { return session_; }
    os::ProgramSettings& settings() { return settings_; }
    embedded::EmbeddedApplication& embeddedApplication() { return embedded_; }
    embedded::viewer::ApplicationWindow& embeddedWindow() { return embeddedWindow_; }
    PanelActions& panelActions() { return actions_; }

    StartupPath start() { return runStartup(session_, *this); }

    QWidget& mainPanel() override;
    void layOutVouchersTab() override;
    void rememberPanelTop(int topTwips) override;
    Form9001& floatingWindow() override;
    QWidget& welcomeWindow() override;

    Form9000& form9000();
    Form9002& form9002();
    Form9900& form9900();
    balances::Form9026& form9026();
    vouchers::Form9902& form9902();
    vouchers::Form9028& form9028();
    vouchers::Form9904& form9904();
    vouchers::Form9906& form9906();
    vouchers::Form9914& form9914();
    vouchers::Form9008& form9008();
    vouchers::Form9040& form9040();
    migration::Form9032& form9032();
    checks::Form9200& form9200();
    checks::Form9800& form9800();
    // The guide, help and service pages.
    guides::GuideWindows& guideWindows();
    AccountSetWindows& accountSetWindows() { return *accountSetWindows_; }
    browsers::Form9100& form9100();
    browsers::Form9098& form9098();
    VoucherBrowserWindows& voucherBrowsers() { return *voucherBrowsers_; }
    SelectionBehaviours& selectionBehaviours() { return *selectionBehaviours_; }

  private:
    void registerBackends();
    void provideAccountSetWindows();
    QString spreadsheetBackendName() const;
    // After the user chose the other spreadsheet: offers to open the account set there at once.
    void offerReopeningInChosenSpreadsheet();
    void rememberAccountSet(const QString& path);
    balances::DataCheckLinks dataCheckLinks();
    browsers::AccountTreeWindowLinks accountTreeLinks();

    os::ProgramSettings settings_;
    QString programFolder_;
    QString documentsFolder_;
    embedded::EmbeddedApplication embedded_;
    // The embedded spreadsheet's window: bringing the spreadsheet to the front shows the sheet viewer.
    embedded::viewer::ApplicationWindow embeddedWindow_{embedded_};
    // The LibreOffice application on the program's pipe, in builds with that backend; else null.
    std::unique_ptr<spreadsheet::Application> libreOffice_;
    Session session_;
    PanelActions actions_;
    // Declared last so that the windows go before the session and the spreadsheet they refer to.
    std::unique_ptr<Form9001> floating_;
    std::unique_ptr<Form9000> panel_;
    std::unique_ptr<Form9002> welcome_;
    std::unique_ptr<AccountSetWindows> accountSetWindows_;
    std::unique_ptr<Form9900> settingsHub_;
    std::unique_ptr<balances::Form9026> trialBalanceOptions_;
    std::unique_ptr<vouchers::Form9902> carryForward_;
    std::unique_ptr<vouchers::Form9028> depreciation_;
    std::unique_ptr<vouchers::Form9904> voucherRenumbering_;
    std::unique_ptr<vouchers::Form9906> voucherProtection_;
    std::unique_ptr<vouchers::Form9914> accountNameRefresh_;
    std::unique_ptr<vouchers::Form9008> voucherSettings_;
    std::unique_ptr<vouchers::Form9040> paperStyle_;
    std::unique_ptr<migration::Form9032> importStaging_;
    std::unique_ptr<checks::Form9200> checkRepair_;
    std::unique_ptr<UpgradeWindows> upgradeWindows_;
    std::unique_ptr<checks::Form9800> checkProgress_;
    std::unique_ptr<guides::GuideWindows> guides_;
    std::unique_ptr<browsers::Form9100> accountBrowser_;
    std::unique_ptr<browsers::Form9098> accountPicker_;
    std::unique_ptr<VoucherBrowserWindows> voucherBrowsers_;
    // What the user's selection in the workbook does (hotkey cells, opening vouchers).
    std::unique_ptr<SelectionBehaviours> selectionBehaviours_;
};

}  // namespace lanhe
