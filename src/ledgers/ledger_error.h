#pragma once
// The wording of a data error that stops a ledger: the cell's place, the problem and the request to mend it.

#include "workbook/data_error.h"

#include <QString>
#include <QStringView>

namespace ledgers {

// "提示：【凭证表】第 12 行 F 列" followed by the problem and the request to mend it.
workbook::DataError cellError(QStringView sheet, int row, int column, const QString& problem);

}  // namespace ledgers
