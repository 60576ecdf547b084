#pragma once
// A data error that stops a ledger: one message for the user that names the sheet, row and column to fix.
// The location is kept beside the text so that callers and tests can point at the cell.

#include <QString>
#include <QStringView>

namespace ledgers {

struct LedgerError {
    QString message;
    QString sheet;   // empty when no single sheet is at fault
    int row = 0;     // 0 when no single row is at fault
    int column = 0;  // 0 when no single column is at fault
};

// "提示：工作表“凭证表”第 12 行 F 列" followed by the problem and the request to mend it.
LedgerError cellError(QStringView sheet, int row, int column, const QString& problem);

// A message that concerns no single cell.
LedgerError generalError(const QString& message);

}  // namespace ledgers
