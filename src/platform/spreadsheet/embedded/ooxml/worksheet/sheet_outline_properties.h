#pragma once
// Outline settings the model carries inside the sheet's XML: where summary rows stand (sheetPr/outlinePr)
// and the deepest row and column levels (sheetFormatPr), which the spreadsheet needs to draw the outline
// buttons.

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

bool summaryRowsAbove(const model::Sheet& sheet);
void setSummaryRowsAbove(model::Sheet& sheet, bool above);
// Writes the highest outline levels of the sheet's rows and columns into its format properties.
void updateOutlineLevels(model::Sheet& sheet);

}  // namespace embedded
