#pragma once
// Puts a check's findings in front of the user one by one: the offending cells turn yellow, the sheet
// scrolls to the row, and the message asks or tells. The user's No to a soft finding and every hard finding
// end the presentation.

#include <vector>

#include "checks/check_finding.h"

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace checks {

enum class CheckEnd {
    Completed,      // every finding shown
    StoppedByUser,  // No to a soft finding
    Stopped,        // a hard finding whose closing message still follows
    StoppedQuietly  // a hard finding after which nothing more is said
};

// Fills the finding's cells yellow, widens their columns where the finding asks, and shows its row.
void markFinding(spreadsheet::Workbook& workbook, const CheckFinding& finding);

CheckEnd presentFindings(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                         const std::vector<CheckFinding>& findings);

// "show row r at column c": selects row + 50, then row - 15 when the row is below 18, then the cell, so the
// row ends up about fifteen rows below the top of the window.
void showRow(spreadsheet::Workbook& workbook, const QString& sheet, int row, int column, ShowStyle style);

}  // namespace checks
