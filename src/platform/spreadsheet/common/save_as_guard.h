#pragma once
// The checks of "save as" before anything is written: a file type the spreadsheet writes, and no other open
// workbook under the new file name.

#include <QString>
#include <functional>

namespace spreadsheet {

// Returns the target's absolute path; throws SpreadsheetError with the message for the user when the type
// is not written (writable false) or nameTaken says another open workbook has the new file name.
QString checkSaveAsTarget(const QString& path, bool writable,
                          const std::function<bool(const QString& fileName)>& nameTaken);

}  // namespace spreadsheet
