#pragma once
// Start-up: bind the running spreadsheet and find an open account set. With one, the program starts on
// the main panel with the floating window beside it; without one, the welcome window takes over and the
// main panel waits, loaded and hidden, until an account set is opened there.

#include <QString>

namespace lanhe {

struct Session;
class ProgramWindows;

enum class StartupPath { Welcome, MainPanel };

// The main panel's size; it stands at the top right of the screen, the sheets at its left.
inline constexpr int PanelWidthTwips = 9600;
inline constexpr int PanelHeightTwips = 4800;

// The main panel's caption when the account set sets none of its own (info cell C91).
inline const QString DefaultPanelCaption = QStringLiteral("澜禾财务软件Excel版/2020.12");

// Looks through the open workbooks (the active one first, then each in order) for an account set and
// activates the first one found. False when there is no spreadsheet or no account set open.
bool activateAccountSetWorkbook(Session& session);

StartupPath runStartup(Session& session, ProgramWindows& windows);

// The main panel's load step: on top, its size, the vouchers tab, the binding, the caption the account
// set chose, the information sheet and two chart templates hidden, centred on the screen.
void loadMainPanel(Session& session, ProgramWindows& windows);

}  // namespace lanhe
