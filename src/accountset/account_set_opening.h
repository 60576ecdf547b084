#pragma once
// Opening an account-set workbook and handing over to the main panel: the one procedure behind the welcome
// window's list, its sample and the window that opens a newly created workbook. It binds the program to
// the workbook, makes sure the workbook's macro code is there and its opening macros ran, and shows the
// window the user goes on from.

#include <QString>
#include <chrono>
#include <functional>

namespace lanhe {
struct Session;
}

namespace accountset {

enum class OpeningVariant {
    List,         // a workbook of the program folder chosen in the welcome window
    Sample,       // the sample account set just downloaded
    NewWorkbook,  // the account set just created from a template
};

// The windows the procedure reaches; a link left empty is passed over.
struct OpeningLinks {
    std::function<void()> hideCaller;  // the welcome window, or the new-workbook window
    std::function<void()> showCaller;  // after a workbook that did not open (list and sample)
    std::function<void()> showFloatingWindow;
    std::function<void()> showMainPanel;
    std::function<void()> showWorkbookUpgrade;    // damaged macro code of a listed workbook
    std::function<void()> showMacroModulePrompt;  // the WPS spreadsheet without its macro module
    std::function<void()> endProgram;             // a new workbook that did not open
    // New workbook: the workbook is open (the window's button says so), and the pause is over (the window
    // comes back when the user asked to keep it).
    std::function<void()> opened;
    std::function<void()> afterPause;
    // The program is bound to the workbook at this path: the welcome list offers it first next time.
    std::function<void(const QString& path)> accountSetOpened = {};
    // Waits while a spreadsheet that runs the workbook's macros loads it; empty waits not at all.
    std::function<void(std::chrono::milliseconds)> pause;
};

enum class OpeningOutcome {
    NotOpened,         // the user was told why; list and sample stay in the welcome window
    HandedOver,        // the main panel is up, bound to the workbook
    MacroCodeDamaged,  // bound, but the workbook's macro code is gone
    MacrosDidNotRun,   // bound, but the front sheet says the opening macros did not run
};

struct OpeningRequest {
    QString path;
    OpeningVariant variant = OpeningVariant::List;
    // The backend a new spreadsheet instance starts in; empty for the one chosen in the program. No
    // spreadsheet runs the workbook's macros: the program itself does what its opening macro does.
    QString backend;
};

OpeningOutcome OpenAccountSetWorkbook(lanhe::Session& session, const OpeningRequest& request,
                                      const OpeningLinks& links);

// How long a spreadsheet that runs macros is given to load the workbook and run them.
inline constexpr std::chrono::milliseconds kMacroStartPause{3000};

}  // namespace accountset
