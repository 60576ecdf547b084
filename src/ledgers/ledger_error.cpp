#include "ledgers/ledger_error.h"

namespace ledgers {

workbook::DataError cellError(QStringView sheet, int row, int column, const QString& problem) {
    return workbook::dataErrorAt(sheet, row, column,
                                 QStringLiteral("提示：%1%2，请改正后再生成明细账。")
                                     .arg(workbook::cellPlace(sheet, row, column), problem));
}

}  // namespace ledgers
