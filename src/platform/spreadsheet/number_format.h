#pragma once
// The text a cell shows for its value under its number format code: "#,##0.00_ " makes 1234.5 read
// "1,234.50 ", "yyyy年m月d日" makes 45000 read "2023年3月15日".

#include "platform/spreadsheet/cell_value.h"

#include <QString>

namespace spreadsheet {

// Numbers round half away from zero on their decimal digits (2.675 with "0.00" shows 2.68); booleans show
// TRUE/FALSE, errors their text, texts stand as they are unless the code has a text section ("@"). A date
// that no cell can show (negative, past 9999) shows as "########". Parsed codes are cached per thread.
QString formatDisplayText(const CellValue& value, const QString& formatCode);

// Whether the code shows numbers as dates or times: date or time parts outside quotes and brackets, or
// elapsed time such as "[h]". "General" and "0.00E+00" are no dates.
bool isDateFormat(const QString& formatCode);

}  // namespace spreadsheet
