#pragma once
// Everything one run of the program holds: its settings, the embedded spreadsheet application, the shared
// session and the windows, each created on first use and existing once.

#include <QString>
#include <memory>

#include "app/panel_actions.h"
#include "app/program_windows.h"
#include "app/startup.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/viewer/application_window.h"
#include "workbook/session.h"

namespace balances {
class Form9026;
}

namespace lanhe {

class Form9000;
class Form9002;
class Form9900;

class ProgramContext final : public ProgramWindows {
  public:
    // The settings of lanhe.ini and the workbooks of the program folder.
    ProgramContext();
    ProgramContext(os::ProgramSettings settings, QString programFolder);
    ~ProgramContext() override;
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    Session& session() { return session_; }
    os::ProgramSettings& settings() { return settings_; }
    embedded::EmbeddedApplication& embeddedApplication() { return embedded_; }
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

  private:
    void registerBackends();

    os::ProgramSettings settings_;
    QString programFolder_;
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
    std::unique_ptr<Form9900> settingsHub_;
    std::unique_ptr<balances::Form9026> trialBalanceOptions_;
};

}  // namespace lanhe
