#pragma once
// Serial dates and times shown through the date and time sections of a format code.

#include "platform/spreadsheet/common/format_code.h"

#include <QString>
#include <optional>

namespace spreadsheet::format {

// nullopt when the serial is no date a cell can show (negative, or past 9999-12-31 once rounded).
std::optional<QString> renderDateSection(const Section& section, double serial);

}  // namespace spreadsheet::format
