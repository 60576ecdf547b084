#pragma once
// What a protected sheet refuses, as the spreadsheet refuses it: changes to locked cells, and the row,
// column and format operations its protection options do not allow. Both backends decide by these rules, so
// a protected sheet behaves the same whichever holds it.

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {

enum class ProtectedEdit : std::uint8_t {
    Contents,  // values, formulas, clearing: locked cells refuse
    Formats,   // cell formats: locked cells refuse unless formatting cells is allowed
    InsertRows,
    DeleteRows,  // allowed rows must also hold no locked cell
    InsertColumns,
    DeleteColumns,
    FormatRows,     // heights, hiding
    FormatColumns,  // widths, hiding
    Hyperlinks,     // locked cells refuse unless inserting hyperlinks is allowed
    Structure,      // outline, merged cells, tables: never on a protected sheet
};

// Whether one of the protection's options opens the edit by itself (locked cells aside).
bool openedByOption(ProtectedEdit edit, const ProtectionOptions& options);

// Whether a sheet protected with options lets the edit through. holdsLockedCell tells whether the edited
// range holds a locked cell; it is asked only when the answer depends on it, as finding out may be costly.
bool protectionAllows(ProtectedEdit edit, const ProtectionOptions& options,
                      const std::function<bool()>& holdsLockedCell);

// The refusal, naming the sheet and the range.
SpreadsheetError protectedSheetError(const QString& sheetName, const RangeAddress& range);

}  // namespace spreadsheet
