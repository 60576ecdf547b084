#pragma once
// The wording of the data errors that stop a balance computation (and the income statements, which read
// the same sheets): each names the sheet, row and column and asks the user to mend it and run again.

#include "platform/spreadsheet/cell_value.h"
#include "workbook/account_code.h"
#include "workbook/data_error.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_lines.h"

#include <QString>
#include <QStringView>

namespace balances {

workbook::DataError missingSheetError(QStringView sheet);

// Chart of accounts.
workbook::DataError duplicateChartCodeError(int row, const spreadsheet::CellValue& code);
workbook::DataError unusableChartCodeError(int row, const spreadsheet::CellValue& code,
                                           workbook::AccountCodeError reason);
workbook::DataError chartAmountError(int row, int column, const spreadsheet::CellValue& cell);
workbook::DataError reportLineError(int row, int column, const spreadsheet::CellValue& cell);
// A balance of the account on this chart row, or a total reached there, beyond the exact cents.
workbook::DataError balanceRangeError(int row, QStringView code);

// Voucher sheet.
using workbook::voucherDateError;
using workbook::voucherOrderError;
workbook::DataError voucherCodeError(int row, const spreadsheet::CellValue& code,
                                     workbook::AccountCodeError reason);
// A voucher code that is no leaf account of the chart.
enum class VoucherAccountFault { NotInChart, HasSubAccounts };
workbook::DataError voucherAccountError(int row, const spreadsheet::CellValue& code,
                                        VoucherAccountFault fault);
workbook::DataError voucherAmountError(int row, int column, const spreadsheet::CellValue& amount);
workbook::DataError voucherItemError(int row, const spreadsheet::CellValue& item);
using workbook::sumOverflowError;
using workbook::voucherAmountRangeError;

// Auxiliary item sheets.
workbook::DataError auxItemCodeError(int row, const spreadsheet::CellValue& code);
workbook::DataError duplicateAuxItemError(int row);
workbook::DataError duplicateAuxOpeningError(int row, int firstRow, QStringView accountCode,
                                             QStringView itemCode);
workbook::DataError auxOpeningItemError(int row, const spreadsheet::CellValue& item);
workbook::DataError auxOpeningAmountError(int row, int column, const spreadsheet::CellValue& amount);

}  // namespace balances
