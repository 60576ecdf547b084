#pragma once
// The hyperlinks of a sheet as the viewer follows them: the cells that carry one and where it leads, either
// a place in the workbook ("明细账!A5", "'科目 余额'!B3", a defined name) or an address outside it. They come
// from the sheet's hyperlinks and from HYPERLINK formulas whose target is written out.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/range.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace embedded::viewer {

struct SheetLink {
    spreadsheet::RangeAddress cells;
    QString location;  // inside the workbook, without "#"; empty for an outside address
    QString address;   // outside the workbook; empty for a place inside it
};

// The sheet's hyperlinks. Throws SpreadsheetError when they cannot be read.
std::vector<SheetLink> readSheetLinks(spreadsheet::Worksheet& sheet);

// The link of =HYPERLINK("#明细账!A5", ...) or =HYPERLINK("https://...", ...); std::nullopt when the formula
// is no HYPERLINK call or its target is not a plain text.
std::optional<SheetLink> hyperlinkFormulaLink(std::string_view formula, spreadsheet::CellAddress cell);

// The range a place inside the workbook names, seen from `from` (a bare cell reference stays on it).
// Throws SpreadsheetError with a message for the user when the place does not exist.
spreadsheet::Range resolveLocation(const spreadsheet::Workbook& workbook, spreadsheet::Worksheet& from,
                                   const QString& location);

}  // namespace embedded::viewer
