#pragma once
// Re-initialising the open account set for a standard: every required template is checked first, every new
// sheet is copied from its template before any old sheet goes, and only then are the old sheets, the
// generated reports and the settings replaced. A refusal leaves the workbook exactly as it was.

#include <QString>
#include <QStringList>

#include "accountset/reinitialisation_plan.h"

namespace spreadsheet {
class Workbook;
}

namespace accountset {

struct ReinitialisationResult {
    bool done = false;
    // Why nothing was changed (done false), or what could not be finished (done true never has one).
    QString failure;
    // Optional templates the workbook lacks: their sheets kept their content.
    QStringList keptSheets;
};

// Carries out the plan on the workbook. Throws nothing; the spreadsheet's switches are the caller's.
ReinitialisationResult reinitialiseAccountSet(spreadsheet::Workbook& workbook,
                                              const ReinitialisationPlan& plan);

// The message that closes a successful re-initialisation.
QString reinitialisationDoneMessage();

}  // namespace accountset
