#pragma once
// A worksheet's protection element (<sheetProtection>), which the model carries as a preserved element:
// read into its options and password hash, and written back from them.

#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/xml_fragments.h"
#include "platform/spreadsheet/embedded/protection_password.h"
#include "platform/spreadsheet/sheet_protection.h"

namespace embedded {

struct SheetProtectionRecord {
    bool sheetProtected = false;  // the element may hold a password and options while the sheet is open
    spreadsheet::ProtectionOptions options;
    PasswordHash password;
};

// The record of the first protection element among a sheet's preserved elements; nullopt when none.
// Throws SpreadsheetError naming the sheet when the element's XML is damaged.
std::optional<SheetProtectionRecord> readSheetProtection(const std::vector<model::PreservedElement>& elements,
                                                         const QString& sheetName);
// Replaces the protection element (or adds one); with nullopt removes it.
void writeSheetProtection(std::vector<model::PreservedElement>& elements,
                          const std::optional<SheetProtectionRecord>& record);

}  // namespace embedded
