#include "ledgers/ledger_options.h"

namespace ledgers {

std::variant<LedgerYearRange, QString> resolveLedgerYearRange(const spreadsheet::CellValue& startCell,
                                                              const spreadsheet::CellValue& endCell,
                                                              const VoucherSpan& vouchers) {
    const LedgerYearRange range{workbook::ledgerYearFromCell(startCell).value_or(vouchers.firstYear),
                                workbook::ledgerYearFromCell(endCell).value_or(vouchers.lastYear)};
    if (range.startYear > range.endYear)
        return yearRangeReversedMessage(range);
    return range;
}

QString yearRangeReversedMessage(const LedgerYearRange& range) {
    return QStringLiteral("提示：明细账的起始年度 %1 晚于截止年度 %2，请重新选择账簿年度。")
        .arg(range.startYear)
        .arg(range.endYear);
}

QString ledgerYearCaption(const LedgerYearRange& range) {
    if (range.startYear == range.endYear)
        return QStringLiteral("年度： %1").arg(range.startYear);
    return QStringLiteral("年度： %1-%2").arg(range.startYear).arg(range.endYear);
}

}  // namespace ledgers
