#pragma once
// What the small commands of the main panel and the settings hub share: opening another window in the
// launcher's place, running one of the workbook's own macros, handing a configured web address to the
// browser, and bringing a report sheet to the front.

#include <QString>
#include <QStringView>

#include "app/panel/panel_actions.h"
#include "platform/ui/configured_address.h"

class QWidget;

namespace spreadsheet {
class Application;
}

namespace lanhe {

struct Session;

// How a launcher makes way for the window it opens.
enum class LaunchOrder {
    OpenThenHide,  // the window opens, then the launcher hides
    HideThenOpen,  // the launcher hides first, for windows that arrange the panel themselves as they load
    StayOpen,      // the window opens beside the launcher
};

// Opens a window of another subsystem. A window not built yet says so in one message; a window that
// cannot be created tells the user why. Either way the launcher stays (or shows again). Returns whether the
// window opened.
bool launchWindow(const PanelActions& actions, PanelAction action, QWidget& launcher, LaunchOrder order);

// The message for a window that could not be created.
QString windowFailedMessage(PanelAction action, const QString& reason);

// The two texts for a workbook whose macros did not run: the WPS spreadsheet (its caption names it) may lack
// its macro module, other spreadsheets only have macros disabled.
QString macrosNotEnabledMessage(const QString& applicationCaption);
// For a spreadsheet that cannot run workbook macros at all.
QString macrosNotAvailableMessage(const QString& macro);

// Runs a macro of the account-set workbook by name. When it did not run, the user is told why. Returns
// whether it ran.
bool runWorkbookMacro(spreadsheet::Application& application, const QString& macro);

// The panel's web links, as every window's.
using ui::openConfiguredAddress;

// Brings the sheet of the bound workbook to the front with A1 selected, showing it when it is hidden. A
// sheet that does not exist or that is very hidden, or no workbook at all, leaves everything as it was.
void goToReportSheet(Session& session, QStringView sheetName);

}  // namespace lanhe
