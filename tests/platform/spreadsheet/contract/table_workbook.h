#pragma once
// A saved workbook that holds what the interface cannot make: a sheet "凭证表" with a table "凭证" over
// A2:D6 (header row 2, four lines), whose column D is calculated ("=B3*C3"). openpyxl writes it, so that
// every backend opens the same file, made by another program as users' account sets are.

#include <QString>

namespace contract {

// False (with the reason in why) when the file could not be written: no python3 or openpyxl.
bool writeTableWorkbook(const QString& path, QString& why);

}  // namespace contract
