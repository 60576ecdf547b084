#include "workbook/data_error.h"

#include "platform/spreadsheet/address.h"

namespace workbook {

QString cellPlace(QStringView sheet, int row, int column) {
    QString text = QStringLiteral("【%1】").arg(sheet);
    if (row > 0)
        text += QStringLiteral("第 %1 行").arg(row);
    if (column > 0)
        text += QStringLiteral(" %1 列").arg(spreadsheet::columnLetters(column));
    return text;
}

DataError dataErrorAt(QStringView sheet, int row, int column, QString message) {
    DataError error;
    error.sheet = sheet.toString();
    error.row = row;
    error.column = column;
    error.message = std::move(message);
    return error;
}

DataError generalDataError(QString message) {
    DataError error;
    error.message = std::move(message);
    return error;
}

}  // namespace workbook
