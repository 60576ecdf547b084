#pragma once
// Which voucher lines make one voucher, and the order of dates down the voucher sheet. Callers read the
// year and month from column A and the voucher number from column B.

#include "platform/numeric/decimal.h"

#include <QString>
#include <span>
#include <vector>

namespace workbook {

struct VoucherLineKey {
    int year = 0;
    int month = 0;
    QString voucherNumber;  // column B as text, compared exactly
};

// A voucher is a run of consecutive lines of the same month with the same voucher number. The year is
// compared too: the same number in the same month of two years is two vouchers, even with nothing between.
bool startsNewVoucher(const VoucherLineKey& previous, const VoucherLineKey& line);

struct VoucherGroup {
    std::size_t firstLine = 0;  // index into the lines given
    std::size_t lineCount = 0;
};

// The vouchers of consecutive lines, in order.
std::vector<VoucherGroup> voucherGroups(std::span<const VoucherLineKey> lines);

// A voucher balances when its debit and credit totals differ by at most 0.001.
bool voucherBalances(const numeric::Decimal& debitTotal, const numeric::Decimal& creditTotal);

enum class DateOrder {
    InOrder,
    YearGoesBack,   // the year is below the year of the line above
    MonthGoesBack,  // same year, the month is below the month of the line above
};

// Year and month never decrease from one line to the next; days may.
DateOrder dateOrder(const VoucherLineKey& previous, const VoucherLineKey& line);

}  // namespace workbook
