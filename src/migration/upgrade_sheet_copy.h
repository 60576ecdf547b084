#pragma once
// What the upgrade and the copy from an older workbook share when they move sheet blocks: where a block
// ends, the fixed-asset sheet's total row, lifting a sheet's protection for one step, and a paste of
// values, formulas and formats together. Blocks end where the data ends, however far down that is.

#include <QString>
#include <optional>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/range.h"

namespace spreadsheet {
class Worksheet;
}

namespace migration {

// The last row from firstRow down whose cell in column holds anything; firstRow - 1 when none does.
int lastFilledRow(spreadsheet::Worksheet& sheet, int column, int firstRow);
// The first row from firstRow down whose cell in column shows nothing (an empty text counts as nothing).
int firstBlankRow(spreadsheet::Worksheet& sheet, int column, int firstRow);

// The row from 5 down whose column B holds "合计". With lookAhead the 20 cells of column B below it must be
// empty (a "合计" with entries below it is a subtotal). std::nullopt when there is none.
std::optional<int> fixedAssetTotalRow(spreadsheet::Worksheet& sheet, bool lookAhead);

// Unprotects the sheet with the password and protects it again with the same password when the scope
// ends, however it ends. A sheet that was not protected is left unprotected. Throws when the password
// does not open the sheet.
class ProtectionLift {
  public:
    ProtectionLift(spreadsheet::Worksheet& sheet, const QString& password);
    ~ProtectionLift();
    ProtectionLift(const ProtectionLift&) = delete;
    ProtectionLift& operator=(const ProtectionLift&) = delete;

  private:
    spreadsheet::Worksheet& sheet_;
    QString password_;
    bool wasProtected_;
};

// Pastes the source block whole at the destination: formats, values and formulas (relative references
// move with the block).
void copyWhole(const spreadsheet::Range& source, spreadsheet::Worksheet& destination,
               spreadsheet::CellAddress at);

}  // namespace migration
