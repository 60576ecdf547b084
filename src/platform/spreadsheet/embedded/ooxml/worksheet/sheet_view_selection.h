#pragma once
// The selection of a sheet's window as the file keeps it: the <selection> of its <sheetView>, in the pane
// that has the focus when the view is split or frozen. The spreadsheet opens the sheet with it selected.

#include <optional>
#include <string_view>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

// The selected range of the <sheetViews> element's XML; std::nullopt where it names none or cannot be read
// (the view then opens at A1, as the spreadsheet opens it).
std::optional<spreadsheet::RangeAddress> readViewSelection(std::string_view sheetViewsXml);

// Selects address in the sheet's view, its top-left cell the active cell; adds the view when missing.
void writeViewSelection(model::Sheet& sheet, const spreadsheet::RangeAddress& address);

}  // namespace embedded
