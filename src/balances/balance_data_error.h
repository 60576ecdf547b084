#pragma once
// What stops a balance computation: a fault in the account set's data, told in one message that names
// the sheet, row and column, so that the user can mend it and run the computation again. A stopped
// computation returns no result at all, never a partial table that looks complete.

#include "platform/spreadsheet/cell_value.h"
#include "workbook/account_code.h"
#include "workbook/parse_result.h"
#include "workbook/voucher_date.h"

#include <QString>
#include <QStringView>

namespace balances {

struct BalanceDataError {
    QString sheet;   // the sheet that holds the fault
    int row = 0;     // 0 when the fault is the sheet as a whole
    int column = 0;  // 0 when the fault is a whole row
    QString title;   // empty: the program's default title
    QString message;
    // AuxItemDuplicateStop: an auxiliary item code repeats; the caller shows "项目核算表" and selects
    // column A of the row.
    bool auxItemDuplicateStop = false;
};

template <typename T>
using BalanceResult = workbook::ParseResult<T, BalanceDataError>;

// "【凭证表】第 12 行 A 列": where a message points the user.
QString cellLocation(QStringView sheet, int row, int column);

BalanceDataError missingSheetError(QStringView sheet);

// Chart of accounts.
BalanceDataError duplicateChartCodeError(int row, const spreadsheet::CellValue& code);
BalanceDataError unusableChartCodeError(int row, const spreadsheet::CellValue& code,
                                        workbook::AccountCodeError reason);
BalanceDataError chartAmountError(int row, int column, const spreadsheet::CellValue& cell);
BalanceDataError reportLineError(int row, int column, const spreadsheet::CellValue& cell);

// Voucher sheet.
BalanceDataError voucherDateError(int row, const spreadsheet::CellValue& date);
BalanceDataError voucherOrderError(int row, lanhe::VoucherMonth month, int previousRow,
                                   lanhe::VoucherMonth previous);
BalanceDataError voucherCodeError(int row, const spreadsheet::CellValue& code,
                                  workbook::AccountCodeError reason);
BalanceDataError voucherAmountError(int row, int column, const spreadsheet::CellValue& amount);
BalanceDataError voucherItemError(int row, const spreadsheet::CellValue& item);
BalanceDataError sumOverflowError(int row);

// Auxiliary item sheets.
BalanceDataError auxItemCodeError(int row, const spreadsheet::CellValue& code);
BalanceDataError duplicateAuxItemError(int row);
BalanceDataError duplicateAuxOpeningError(int row, int firstRow, QStringView accountCode,
                                          QStringView itemCode);
BalanceDataError auxOpeningItemError(int row, const spreadsheet::CellValue& item);
BalanceDataError auxOpeningAmountError(int row, int column, const spreadsheet::CellValue& amount);

}  // namespace balances
