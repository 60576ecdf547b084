/*
 * Decides where a generated voucher goes, which number it takes and whether its amounts balance. A
 * caller can find the last dated row, search upward from there for the month's last line, and
 * derive the new number from that line's number. The functions keep no state and work on what is
 * passed in.
 */
#include "vouchers/generated_voucher.h"
#include "workbook/cell_readers.h"

#include "balances/cell_readers.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {

using numeric::Decimal;

Decimal GeneratedVoucherLine::net() const {
    return debit.value_or(Decimal()) - credit.value_or(Decimal());
}

std::optional<int> lastRowOfMonth(const spreadsheet::CellBlockView& vouchers, int fromRow, int year,
                                  int month) {
    for (int row = std::min(fromRow, vouchers.rows()); row >= workbook::VoucherFirstDataRow; --row) {
        const std::optional<lanhe::VoucherMonth> found = lanhe::voucherMonth(vouchers.at(row, 1));
        if (found && found->year == year && found->month == month)
            return row;
    }
    return std::nullopt;
}

int lastDatedRow(const spreadsheet::CellBlockView& vouchers) {
    for (int row = vouchers.rows(); row >= workbook::VoucherFirstDataRow; --row)
        if (!balances::endsData(vouchers.at(row, 1)))
            return row;
    return workbook::VoucherHeaderRow;
}

// The word's length is cut off before the number is read: 记-15 with the word 记- leaves 15 and
// gives 记-16, while 收-3 with the word 记- leaves previous at zero and gives 记-1.
QString nextVoucherNumber(const spreadsheet::CellValue& anchorNumber, QStringView word) {
    const QString text = anchorNumber.asText();
    const bool transfer = word == workbook::TransferVoucherWordPrefix;
    Decimal previous;
    if (transfer ? text.startsWith(u'转') : (!word.isEmpty() && text.startsWith(word)))
        previous = workbook::leadingNumber(QStringView(text).mid(word.size())).value_or(Decimal());
    const Decimal next = previous + Decimal::fromInteger(1);
    std::string digits = next.toString();
    // Whole numbers without decimals: after 记-15 comes 记-16.
    if (next.roundHalfEven(0) == next)
        digits = next.toString(0);
    return word.toString() + QString::fromStdString(digits);
}

QString voucherWordFromInfo(const spreadsheet::CellValue& c20) {
    const QString word = c20.asText();
    return word.isEmpty() ? workbook::DefaultVoucherWordPrefix.toString() : word;
}

QDate monthEnd(int year, int month) {
    // Stepping back from the first of the next month gives the right length in leap years too:
    // 2024-02-01 goes to 2024-03-01, then to 2024-02-29.
    return QDate(year, month, 1).addMonths(1).addDays(-1);
}

bool isBalanced(const std::vector<GeneratedVoucherLine>& lines) {
    // A voucher without lines counts as balanced.
    Decimal balance;
    for (const GeneratedVoucherLine& line : lines)
        balance += line.net();
    return balance.isZero();
}

}  // namespace vouchers
