#pragma once
// The hyperlinks of a sheet in its carried XML: the <hyperlinks> element, with outside targets kept as
// external relationships of the sheet's part and places in the workbook as locations.

#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/sheet_objects.h"

namespace embedded {

std::vector<spreadsheet::Hyperlink> readHyperlinks(const model::Sheet& sheet);
// An id ("rId4") that none of the sheet's relationships has.
std::string unusedRelationshipId(const model::SheetPackageInfo& info);
// Replaces the sheet's links; relationships no link uses any more are dropped.
void writeHyperlinks(model::Sheet& sheet, const std::vector<spreadsheet::Hyperlink>& links);

// The parts of `area` outside `cut`, as up to four rectangles.
std::vector<spreadsheet::RangeAddress> areaOutside(const spreadsheet::RangeAddress& area,
                                                   const spreadsheet::RangeAddress& cut);

}  // namespace embedded
