#pragma once
// What a sheet's own view settings say about drawing it: default row height and column width, frozen panes
// and grid lines, read from the elements the model carries as the file had them.

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded::viewer {

struct SheetViewSettings {
    double defaultRowHeight = 15;  // points
    // The width of columns without their own, in the file's units (digits of the default font, margins
    // included); 0 when the sheet gives only baseColumnWidth, its width in digits without margins.
    double defaultColumnWidth = 0;
    int baseColumnWidth = 8;
    int frozenRows = 0;  // rows above the frozen split
    int frozenColumns = 0;
    bool showGridLines = true;
};

SheetViewSettings readSheetViewSettings(const model::Sheet& sheet);

// Pixels of a column `width` wide (the file's units) when the default font's digits are `digitWidth`
// pixels wide, rounded as the spreadsheet rounds them.
int columnPixels(double width, int digitWidth);
// Pixels of a column without a width of its own.
int defaultColumnPixels(const SheetViewSettings& settings, int digitWidth);

}  // namespace embedded::viewer
