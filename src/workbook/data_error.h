#pragma once
// What stops a computation over the account set: a fault in its data, told in one message that names the
// sheet, row and column, so that the user can mend it and run again. A stopped computation returns no
// result at all, never a partial one that looks complete. The place is kept beside the text so that
// callers can point at the cell and tests can check it.

#include "platform/spreadsheet/cell_value.h"
#include "workbook/parse_result.h"

#include <QString>
#include <QStringView>

namespace workbook {

struct DataError {
    QString sheet;   // the sheet that holds the fault; empty when no single sheet is at fault
    int row = 0;     // 0 when the fault is the sheet as a whole
    int column = 0;  // 0 when the fault is a whole row
    QString title;   // empty: the program's default title
    QString message;
    // An auxiliary item code repeats: the caller shows "项目核算表" and selects column A of the row.
    bool auxItemDuplicateStop = false;
};

template <typename T>
using DataResult = ParseResult<T, DataError>;

// The frame of the computations' messages: this prefix, the place and the fault, then the request to mend.
inline constexpr QStringView ComputationErrorPrefix = u"提示，计算过程遇到错误，";
inline constexpr QStringView PleaseMendAndRerun = u"，请检查修改后重新运行本计算过程！";

// "【凭证表】第 12 行 A 列": where a message points the user; the row and column parts are left out when 0.
QString cellPlace(QStringView sheet, int row, int column);

// A fault at a place, with its message.
DataError dataErrorAt(QStringView sheet, int row, int column, QString message);

// An amount beyond what a cell holds to the exact cent (holdsExactCents in cell_readers.h): a result built
// on it would be written back with cents lost.
DataError amountRangeError(QStringView sheet, int row, int column, const spreadsheet::CellValue& amount);

// A fault that concerns no single cell.
DataError generalDataError(QString message);

}  // namespace workbook
