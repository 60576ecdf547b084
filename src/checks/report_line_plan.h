#pragma once
// The report-line reset as a plan: every first-level account of the chart gets the four statement lines
// (V, X, Z, AB) of the template row of the same name, or, for a name the template lacks, those of the first
// synonym rule that matches; an account that neither identifies has V, X and Z emptied. Only the cells whose
// values change are planned, so formulas elsewhere in the chart stay.

#include <vector>

#include "checks/repair_changes.h"
#include "platform/spreadsheet/cell_block.h"

namespace checks {

inline constexpr int ReportLineColumns[] = {22, 24, 26, 28};  // V, X, Z, AB

struct ReportLinePlan {
    std::vector<CellChange> changes;
    int fromTemplate = 0;  // first-level accounts found in the template
    int fromRules = 0;     // found by a synonym rule
    int unmatched = 0;     // neither: their V, X and Z are emptied
};

// Both blocks from A1, rows and columns as on their sheets.
ReportLinePlan planReportLineReset(const spreadsheet::CellBlock& chart,
                                   const spreadsheet::CellBlock& chartTemplate);

}  // namespace checks
