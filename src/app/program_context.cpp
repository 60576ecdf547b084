#include "app/program_context.h"

#include <QCoreApplication>
#include <QListWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "accountset/form9002.h"
#include "app/balance_report_actions.h"
#include "app/form9000.h"
#include "app/form9001.h"
#include "app/form9900.h"
#include "app/panel_ledger_run.h"
#include "app/panel_statements.h"
#include "app/shutdown.h"
#include "balances/form9026.h"
#include "platform/os/program_folder.h"
#ifdef LANHE_WITH_LIBREOFFICE
#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#endif

namespace lanhe {

ProgramContext::ProgramContext() : ProgramContext(os::ProgramSettings(), os::programFolder()) {}

ProgramContext::ProgramContext(os::ProgramSettings settings, QString programFolder)
    : settings_(std::move(settings)), programFolder_(std::move(programFolder)) {
    registerBackends();
    actions_.provide(PanelAction::FloatingWindow, [this] { floatingWindow().showFloating(session_); });
    actions_.provide(PanelAction::SettingsHub, [this] { form9900().showHub(); });
    actions_.provide(PanelAction::LedgerBuilder, [this] { runPanelLedger(session_, form9000(), *this); });
    provideIncomeStatements(actions_, session_, *this);
    provideBalanceReports(actions_, session_,
                          {.mainPanel = [this]() -> QWidget& { return form9000(); },
                           .showFloatingWindow = [this] { floatingWindow().showFloating(session_); },
                           .optionsWindow = [this]() -> balances::Form9026& { return form9026(); }});
}

ProgramContext::~ProgramContext() = default;

void ProgramContext::registerBackends() {
    // The embedded spreadsheet counts as running once it holds a workbook, as an office application
    // would only answer binding with a document open.
    session_.spreadsheetBackends.add({
        .name = EmbeddedBackendName,
        .running = [this]() -> spreadsheet::Application* {
            return embedded_.workbookCount() > 0 ? &embedded_ : nullptr;
        },
        .start = [this]() -> spreadsheet::Application* { return &embedded_; },
    });
#ifdef LANHE_WITH_LIBREOFFICE
    // An office on the program's pipe answers binding once it has a workbook open, like the embedded one.
    auto office = std::make_unique<libreoffice::LibreOfficeApplication>();
    libreoffice::LibreOfficeApplication* libreOffice = office.get();
    libreOffice_ = std::move(office);
    session_.spreadsheetBackends.add({
        .name = LibreOfficeBackendName,
        .running = [libreOffice]() -> spreadsheet::Application* {
            return libreOffice->attach() && libreOffice->workbookCount() > 0 ? libreOffice : nullptr;
        },
        // A failure to start throws its reason on to the caller, which shows it as its one message.
        .start = [libreOffice]() -> spreadsheet::Application* {
            libreOffice->startOffice();
            return libreOffice;
        },
    });
#endif
}

Form9000& ProgramContext::form9000() {
    if (!panel_) {
        panel_ = std::make_unique<Form9000>(session_, settings_, actions_);
        QObject::connect(panel_.get(), &Form9000::formUnload, panel_.get(),
                         [this] { shutDownProgram(session_, floatingWindow()); });
    }
    return *panel_;
}

QWidget& ProgramContext::mainPanel() {
    return form9000();
}

void ProgramContext::layOutVouchersTab() {
    form9000().layOutVouchersTabAtLoad();
}

void ProgramContext::rememberPanelTop(int topTwips) {
    form9000().t29 =
        static_cast<std::int16_t>(std::clamp(topTwips, int{std::numeric_limits<std::int16_t>::min()},
                                             int{std::numeric_limits<std::int16_t>::max()}));
}

Form9001& ProgramContext::floatingWindow() {
    if (!floating_) {
        floating_ = std::make_unique<Form9001>();
        floating_->setLinks({
            .mainPanel = [this]() -> QWidget& { return form9000(); },
            .accountListCount = [this] { return form9000().List1->count(); },
            .openLedger =
                [this](const HotkeyLedger& ledger) {
                    Form9000& panel = form9000();
                    panel.hotkeyLedger = ledger;
                    panel.List1_Click();
                },
            .findProcess = {},
        });
    }
    return *floating_;
}

Form9900& ProgramContext::form9900() {
    if (!settingsHub_) {
        settingsHub_ =
            std::make_unique<Form9900>(session_, actions_,
                                       SettingsHubLinks{
                                           .mainPanel = [this]() -> QWidget& { return form9000(); },
                                           .endProgram = [] { QCoreApplication::exit(0); },
                                       });
    }
    return *settingsHub_;
}

balances::Form9026& ProgramContext::form9026() {
    if (!trialBalanceOptions_)
        trialBalanceOptions_ = std::make_unique<balances::Form9026>(session_, [this] { return &form9000(); });
    return *trialBalanceOptions_;
}

Form9002& ProgramContext::form9002() {
    if (!welcome_) {
        WelcomeHandOver handOver{
            .showFloatingWindow = [this] { floatingWindow().showFloating(session_); },
            .showMainPanel =
                [this] {
                    form9000().show();
                    form9000().showNormal();
                },
            .programWindowVisible = [this] { return panel_ && panel_->isVisible(); },
            .endProgram = [] { QCoreApplication::exit(0); },
        };
        const QString backend = settings_.spreadsheetBackend() == os::SpreadsheetBackend::LibreOffice
                                    ? LibreOfficeBackendName
                                    : EmbeddedBackendName;
        welcome_ = std::make_unique<Form9002>(session_, std::move(handOver), programFolder_, backend);
    }
    return *welcome_;
}

QWidget& ProgramContext::welcomeWindow() {
    return form9002();
}

}  // namespace lanhe
