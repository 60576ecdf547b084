#include "workbook/data_error.h"

#include <QLocale>

#include "platform/spreadsheet/address.h"
#include "workbook/cell_readers.h"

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

DataError amountRangeError(QStringView sheet, int row, int column, const spreadsheet::CellValue& amount) {
    return dataErrorAt(sheet, row, column,
                       ComputationErrorPrefix.toString() + cellPlace(sheet, row, column) +
                           QStringLiteral("的金额“%1”超出了能精确到分的范围（绝对值须小于 %2）")
                               .arg(amount.asText(), QLocale(QLocale::English).toString(ExactCentsLimit)) +
                           PleaseMendAndRerun.toString());
}

DataError generalDataError(QString message) {
    DataError error;
    error.message = std::move(message);
    return error;
}

}  // namespace workbook
