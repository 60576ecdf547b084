#pragma once
// What the ledger adds to the account set's cell readers (workbook/cell_readers.h): the wording of a cell
// that holds no number, and the test that a code cell lies under the ledger account.

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_value.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace ledgers {

using numeric::Decimal;
using OptionalDecimal = std::optional<Decimal>;

// The tail of a cell message for a cell that holds no number: "的“abc”不是数字".
QString notANumberProblem(const spreadsheet::CellValue& cell);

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
