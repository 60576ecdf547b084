#pragma once
// The list objects (tables) of a sheet: their parts, carried as loaded, read and resized in place.

#include <functional>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/sheet_objects.h"

namespace embedded {

struct TablePart {
    std::string partName;  // "xl/tables/table1.xml"
    spreadsheet::ListObject table;
    // Columns whose formula the table copies into rows added inside it, by their place in the table
    // (0-based).
    std::vector<int> calculatedColumns;
};

std::vector<TablePart> readTableParts(const model::Workbook& workbook, const model::Sheet& sheet);

// Gives the table part a new range; headerText names the cell texts of the new header row, for columns
// the table gains. Returns the rewritten part and the header texts given to new columns (by sheet column).
struct ResizedTable {
    std::string xml;
    std::vector<std::pair<int, QString>> newHeaders;
};
ResizedTable resizedTablePart(const std::string& xml, const spreadsheet::RangeAddress& range,
                              const std::function<QString(int column)>& headerText);

}  // namespace embedded
