#pragma once
// Outline settings the model carries inside the sheet's XML: where summary rows stand (sheetPr/outlinePr)
// and the deepest row level (sheetFormatPr), which the spreadsheet needs to draw the outline buttons.

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

bool summaryRowsAbove(const model::Sheet& sheet);
void setSummaryRowsAbove(model::Sheet& sheet, bool above);
// Writes the highest outline level of the sheet's rows into its format properties.
void updateOutlineLevelRow(model::Sheet& sheet);

}  // namespace embedded
