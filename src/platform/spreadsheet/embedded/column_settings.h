#pragma once
// Changing the settings of a span of columns, which the file keeps as ranges of columns (<col min max>).

#include <functional>
#include <vector>

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

// Splits the entries so that [first, last] is covered by entries of its own (made with defaults where
// there are none), and applies change to each of them.
void changeColumns(std::vector<model::ColumnSettings>& columns, int first, int last,
                   const std::function<void(model::ColumnSettings&)>& change);

}  // namespace embedded
