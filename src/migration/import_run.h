#pragma once
// The import of another program's trial balance and journal into a blank account set: the entry checks and
// confirmation, the chart from "余额表导入用", the vouchers from "序时账导入用", and the closing message:
// "导入完成" when everything came in, else a summary of what did not.

#include <QString>
#include <QStringList>
#include <functional>

#include "migration/import_follow_ups.h"

namespace lanhe {
struct Session;
}
namespace spreadsheet {
class Workbook;
}

namespace migration {

struct ImportLinks {
    // Hides the staging window once the user has confirmed.
    std::function<void()> hideStagingWindow;
};

struct ImportOutcome {
    bool started = false;   // past the refusal and the confirmation
    bool complete = false;  // everything was imported
    int accounts = 0;
    int voucherLines = 0;
    QStringList failures;  // what the closing summary lists
};

// The import on the given account-set workbook; standardCode (info cell C53) chooses the chart that
// classifies first-level accounts. Messages go through ui::MessageBox.
ImportOutcome importBooks(spreadsheet::Workbook& workbook, int standardCode, const ImportLinks& links = {},
                          const ImportFollowUps& followUps = {});

// Form9000.Command23_Click: the import on the account set of the last binding, in an operation frame that
// keeps the spreadsheet quiet and saves the account set (with its NAME.bak) at the end.
ImportOutcome runImportCommand(lanhe::Session& session, const ImportLinks& links = {},
                               const ImportFollowUps& followUps = {});

// The closing summary of an incomplete import.
QString importSummaryMessage(const QStringList& failures);

}  // namespace migration
