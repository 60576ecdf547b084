#include "ledgers/ledger_error.h"

#include "platform/spreadsheet/address.h"

namespace ledgers {

LedgerError cellError(QStringView sheet, int row, int column, const QString& problem) {
    LedgerError error;
    error.sheet = sheet.toString();
    error.row = row;
    error.column = column;
    error.message = QStringLiteral("提示：工作表“%1”第 %2 行 %3 列%4，请改正后再生成明细账。")
                        .arg(error.sheet)
                        .arg(row)
                        .arg(spreadsheet::columnLetters(column), problem);
    return error;
}

LedgerError generalError(const QString& message) {
    LedgerError error;
    error.message = message;
    return error;
}

}  // namespace ledgers
