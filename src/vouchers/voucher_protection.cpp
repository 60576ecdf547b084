/*
 * Decides what the protection window may offer, accept and show, without touching a workbook.
 * Typed text is turned into a row or a message, a chosen month into the row to protect down to,
 * and cell values into the status line and the protected flag. No state is kept between calls.
 */
#include "vouchers/voucher_protection.h"

#include <algorithm>

#include "workbook/cell_readers.h"
#include "workbook/sheet_view.h"
#include "workbook/voucher_date.h"

namespace vouchers {

ProtectionPeriod presetProtectionPeriod(int firstVoucherYear, int lastVoucherYear, int lastVoucherMonth,
                                        const spreadsheet::CellValue& firstVoucherDate) {
    // Vouchers from 2020 to 2022 give December 2021, whatever the last month is. Within one year,
    // January to March gives February, while vouchers of March alone give March.
    if (firstVoucherYear != lastVoucherYear)
        return {lastVoucherYear - 1, 12};
    const std::optional<lanhe::VoucherMonth> first = lanhe::voucherMonth(firstVoucherDate);
    if (first && first->month == lastVoucherMonth)
        return {lastVoucherYear, lastVoucherMonth};
    // Without vouchers the binding gives this month, which may be January.
    return {lastVoucherYear, std::max(lastVoucherMonth - 1, 1)};
}

std::variant<int, QString> typedProtectionRow(const QString& text) {
    if (text.trimmed().isEmpty())
        return RowNotNumericMessage;
    const std::optional<numeric::Decimal> number =
        workbook::exactAmountFromCell(spreadsheet::CellValue::text(text));
    if (!number)
        return RowNotNumericMessage;
    // The limits are checked before rounding, so 9.6 is refused although it would round to 10.
    // Half values go to the even row: 10.5 gives 10 and 11.5 gives 12.
    if (*number < numeric::Decimal::fromInteger(LowestTypedProtectionRow) ||
        *number > numeric::Decimal::fromInteger(HighestTypedProtectionRow))
        return RowOutOfRangeMessage;
    return static_cast<int>(number->roundHalfEven(0).toDouble());
}

bool isAcceptedProtectionPassword(const QString& text) {
    if (text.isEmpty())
        return true;
    if (text.size() != 4 || text.front() == u'0')
        return false;
    // Comparing with the plain digits also refuses full-width digits, which a general digit test
    // would let through.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::optional<int> lastProtectionRowOfMonth(const spreadsheet::CellBlock& vouchers, int year, int month) {
    // Searching upwards makes the first match the lowest row, so the dates need not be sorted. A
    // block of fewer than 10 rows gives nothing.
    for (int row = vouchers.rows(); row >= FirstProtectableMonthRow; --row) {
        const std::optional<lanhe::VoucherMonth> date =
            lanhe::voucherMonth(workbook::cellAt(vouchers, row, 1));
        if (date && date->year == year && date->month == month)
            return row;
    }
    return std::nullopt;
}

QString protectionStatusText(int row, const spreadsheet::CellValue& dateOfRow) {
    const QString reach = QStringLiteral("提示：当前保护区域至 %1 行。").arg(row);
    const std::optional<lanhe::VoucherMonth> date = lanhe::voucherMonth(dateOfRow);
    // A row without a readable date still gets its row number reported, just without the period.
    if (!date)
        return reach;
    return reach + QStringLiteral(" （至%1年%2月份）").arg(date->year).arg(date->month);
}

bool isProtectedFlag(const spreadsheet::CellValue& c24) {
    if (c24.isNumber())
        return c24.toNumber() == 1;
    return c24.isText() && c24.toText().trimmed() == u"1";
}

QString monthWithoutProtectionRowMessage(int year, int month) {
    return QStringLiteral(
               "提示：凭证表第 %1 行及以下没有 %2 年 %3 月份的凭证，无法确定保护区域，未设置保护。")
        .arg(FirstProtectableMonthRow)
        .arg(year)
        .arg(month);
}

}  // namespace vouchers
