#include "ledgers/ledger_voucher_cell.h"

#include <QRegularExpression>
#include <cmath>

namespace ledgers {
namespace {

constexpr int VoucherNumberColumn = 3;  // C
constexpr int FirstLedgerRow = 6;

}  // namespace

bool isLedgerSheetName(QStringView sheetName) {
    return sheetName.contains(u"明细账") && !sheetName.endsWith(u"模板");
}

bool isVoucherNumberCell(const spreadsheet::RangeAddress& selected) {
    return selected.cellCount() == 1 && selected.firstColumn == VoucherNumberColumn &&
           selected.firstRow >= FirstLedgerRow;
}

std::optional<LedgerVoucher> ledgerRowVoucher(const spreadsheet::CellValue& period,
                                              const spreadsheet::CellValue& day,
                                              const spreadsheet::CellValue& voucherNumber) {
    const QString number = voucherNumber.isText() ? voucherNumber.toText() : voucherNumber.asText();
    if (number.trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression periodPattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch match = periodPattern.match(period.asText().trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    if (!QDate::isValid(year, month, 1))
        return std::nullopt;
    // The viewer finds the voucher by its month and number; the day only completes the date it shows.
    int dayOfMonth = 1;
    if (day.isNumber() && QDate::isValid(year, month, static_cast<int>(std::lround(day.toNumber()))))
        dayOfMonth = static_cast<int>(std::lround(day.toNumber()));
    return LedgerVoucher{QDate(year, month, dayOfMonth), number};
}

}  // namespace ledgers
