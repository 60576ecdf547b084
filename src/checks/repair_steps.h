#pragma once
// What the repairs share when they run: a spreadsheet step that fails is skipped and counted, never ends
// the repair; what a repair deliberately left alone is told to the user in one notice, chain or not; and
// the closing message says what was done.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "checks/repair_changes.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace lanhe {
class OperationFrame;
}

namespace spreadsheet {
class Worksheet;
}

namespace checks {

// Counts the steps a repair had to skip.
class GuardedSteps {
  public:
    template <typename Step>
    bool run(const QString& what, Step&& step) {
        try {
            step();
            return true;
        } catch (const spreadsheet::SpreadsheetError& error) {
            failed_ << QStringLiteral("%1（%2）").arg(what, error.message());
            return false;
        }
    }
    const QStringList& failed() const { return failed_; }

  private:
    QStringList failed_;
};

// What a repair run without its own messages hands back, for a tool that runs it after its own writes.
struct SheetRepairResult {
    QStringList done;
    std::vector<RepairSkip> skipped;  // to tell the user, as tellSkipped does
};

// One notice naming sheet, row and column of each thing left alone; nothing when there is none.
void tellSkipped(const QString& sheet, const QString& heading, const std::vector<RepairSkip>& skipped);

// The closing text: the given message, then what was done and which steps could not be done.
QString closingSummary(const QString& message, const QStringList& done, const GuardedSteps& steps);

// Runs the repair on the sheet `sheet` of the frame's workbook, or tells missingMessage when it has none.
// A spreadsheet error that stops the repair is told and the frame marked failed.
void repairSheetInFrame(lanhe::OperationFrame& frame, const QString& sheet, const QString& missingMessage,
                        const std::function<void(spreadsheet::Worksheet&)>& repair);

}  // namespace checks
