#pragma once
// The switches and small value types the spreadsheet objects share.

#include <QString>
#include <cstdint>

namespace spreadsheet {

enum class CalculationMode : std::uint8_t { Automatic, Manual };

// What the spreadsheet holds on its clipboard after a copy or cut; setting Off clears it.
enum class CutCopyMode : std::uint8_t { Off, Copy, Cut };

// VeryHidden sheets cannot be shown from the spreadsheet's own menus, only by a program.
enum class SheetVisibility : std::uint8_t { Visible, Hidden, VeryHidden };

// Where a copied or moved sheet goes relative to the sheet it is placed by.
enum class Placement : std::uint8_t { Before, After };

// The outcome of running a workbook macro. Backends without a macro runtime answer NotAvailable, which
// callers test to fall back on their own code.
struct MacroResult {
    enum class Status : std::uint8_t { Ran, NotAvailable, Failed };
    Status status = Status::NotAvailable;
    QString message;
    bool ran() const { return status == Status::Ran; }
};

}  // namespace spreadsheet
