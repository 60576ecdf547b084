#include "app/panel/report_export_actions.h"

#include <QRandomGenerator>
#include <memory>

#include "app/floating/floating_window_form9001.h"
#include "app/program_windows.h"
#include "platform/os/process_list.h"
#include "statements/windows/financial_indicators_form9082.h"
#include "statements/windows/report_export_form9080.h"

namespace lanhe {
namespace {

struct ReportWindows {
    std::unique_ptr<statements::Form9080> exportWindow;
    std::unique_ptr<statements::Form9082> indicatorWindow;
};

// Opens a fresh window unless the last one is still on screen.
template <typename Form, typename Make>
void openFresh(std::unique_ptr<Form>& window, Make make) {
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    window = make();
    window->showWindow();
}

}  // namespace

void provideReportExport(PanelActions& actions, Session& session, ProgramWindows& windows,
                         const balances::DataCheckLinks& checks) {
    auto open = std::make_shared<ReportWindows>();
    const auto handBack = [&session, &windows] {
        QWidget& panel = windows.mainPanel();
        panel.setWindowState(Qt::WindowMinimized);
        panel.show();
        windows.floatingWindow().showFloating(session);
    };
    actions.provide(PanelAction::ReportExport, [open, &session, handBack, checks] {
        openFresh(open->exportWindow, [&session, handBack, &checks] {
            statements::ReportWindowLinks links;
            links.handBack = handBack;
            links.checks = checks;
            links.findProcess = os::FindProcessId;
            links.drawPercent = [] { return static_cast<int>(QRandomGenerator::global()->bounded(100)); };
            return std::make_unique<statements::Form9080>(session, std::move(links));
        });
    });
    actions.provideVisibility(PanelAction::ReportExport,
                              [open] { return open->exportWindow && open->exportWindow->isVisible(); });
    actions.provide(PanelAction::FinancialIndicators, [open, &session, handBack, checks] {
        openFresh(open->indicatorWindow, [&session, handBack, &checks] {
            statements::IndicatorWindowLinks links;
            links.handBack = handBack;
            links.checks = checks;
            return std::make_unique<statements::Form9082>(session, std::move(links));
        });
    });
    actions.provideVisibility(PanelAction::FinancialIndicators,
                              [open] { return open->indicatorWindow && open->indicatorWindow->isVisible(); });
}

}  // namespace lanhe
