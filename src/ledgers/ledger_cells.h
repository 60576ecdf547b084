#pragma once
// How the ledger reads the cells it computes with: amounts, quantities and prices as exact decimals, voucher
// dates, auxiliary item codes as text, and the test that a code cell lies under the ledger account.

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/parse_result.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace ledgers {

using numeric::Decimal;
using OptionalDecimal = std::optional<Decimal>;

enum class CellNumberError { NotANumber };

// Nothing for an empty cell or one of blanks only; the number of a number cell or of a text that holds one
// ("1,200.50" typed as text counts); NotANumber for any other text, a truth value or an error value.
workbook::ParseResult<OptionalDecimal, CellNumberError> numberFromCell(const spreadsheet::CellValue& cell);

// The tail of a cell message for a cell that holds no number: "的“abc”不是数字".
QString notANumberProblem(const spreadsheet::CellValue& cell);

struct LineDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// A date value or serial number, or a text that reads as a date; nothing otherwise.
std::optional<LineDate> lineDateFromCell(const spreadsheet::CellValue& cell);

// An auxiliary item code as text: a whole number gives its digits, a text its trimmed self, so "0101"
// keeps its leading zero and 101 reads "101"; empty for an empty cell.
QString itemCodeFromCell(const spreadsheet::CellValue& cell);

// True when the item code is the selected item or one of its sub-items (a longer code that begins with it).
bool isItemOrSubItem(QStringView itemCode, QStringView selectedCode);

// Tells whether a code cell names the ledger account or an account below it. Number cells, which make up
// almost the whole voucher sheet, are tested without building their text.
class AccountCodeMatcher {
  public:
    // `digits`: the ledger account's code, digits only, no leading zero.
    explicit AccountCodeMatcher(const QString& digits);

    bool matches(const spreadsheet::CellValue& cell) const;

  private:
    QString digits_;
    long long number_ = 0;
};

}  // namespace ledgers
