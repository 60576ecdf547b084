#pragma once
// The merged areas of a sheet, kept in the sheet's mergeCells element as the file had it and rewritten
// there when they change.

#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

std::vector<spreadsheet::RangeAddress> readMergedAreas(const model::Sheet& sheet);
// An empty list removes the element.
void writeMergedAreas(model::Sheet& sheet, const std::vector<spreadsheet::RangeAddress>& areas);

bool overlaps(const spreadsheet::RangeAddress& a, const spreadsheet::RangeAddress& b);

}  // namespace embedded
