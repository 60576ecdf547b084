#pragma once
// Numbers shown through the General format and through the number sections of a format code.

#include "platform/spreadsheet/common/format_code.h"

#include <QString>

namespace spreadsheet::format {

// General as a cell of standard width shows it: up to 11 characters besides the sign, integers plain,
// E notation ("1.23457E+11", "1.5E-09") where plain digits would not fit or would hide the value.
QString generalText(double value);

// The section applied to a number's magnitude; the caller puts the minus sign in front where the section
// does not carry its own.
QString renderNumberSection(const Section& section, double magnitude);

}  // namespace spreadsheet::format
