#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {

SpreadsheetError::SpreadsheetError(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}

}  // namespace spreadsheet
