/*
 * Builds the texts that stand above a ledger's rows from the request, the account and the sources.
 * It only composes strings and touches no sheet. ledgerHeaders fills one LedgerHeaders and leaves
 * empty what the format does not use; its period line comes from ledgerPeriodText.
 */
#include "ledgers/ledger_headers.h"

namespace ledgers {
namespace {

// Between the unit or currency and the currency unit of the amounts on the quantity sheet.
constexpr QStringView kAmountUnitTail = u"               金额单位： 元   ";

}  // namespace

QString ledgerPeriodText(const LedgerYearRange& years, const VoucherSpan& vouchers) {
    // With the last voucher in September 2023, the range 2022 to 2023 ends in "2023年9月", while
    // 2021 to 2022 ends in "2022年12月".
    const int endMonth = years.endYear == vouchers.lastYear ? vouchers.lastMonth : 12;
    return QStringLiteral("期间： %1年1月 至 %2年%3月").arg(years.startYear).arg(years.endYear).arg(endMonth);
}

LedgerHeaders ledgerHeaders(const LedgerRequest& request, LedgerFormat format, LedgerType type,
                            bool hasKeyColumns, const LedgerAccount& account, const LedgerSources& sources,
                            bool itemLedger) {
    LedgerHeaders headers;
    headers.title = account.branchName + QStringLiteral("  ") +
                    (type == LedgerType::General ? QStringLiteral("总分类账") : QStringLiteral("明细账"));
    headers.unit = QStringLiteral("核算单位： ") + sources.unitName;
    // The general ledger keeps the plain title even for an item, and so does the quantity sheet.
    if (itemLedger && type != LedgerType::General && !usesQuantitySheet(format)) {
        // The item is read without a test, so itemLedger may be true only when the request carries
        // an auxItem.
        headers.account =
            QStringLiteral("科目名称： ") + account.title + u'【' + request.auxItem->text + u'】';
    } else {
        headers.account = QStringLiteral("科目名称：    ") + account.title;
    }
    headers.period = ledgerPeriodText(request.years, sources.voucherSpan);
    headers.startYear = QStringLiteral("%1年").arg(request.years.startYear);
    if (format == LedgerFormat::QuantityAmount)
        headers.unitOrCurrency = QStringLiteral("计量单位： ") + account.unit + kAmountUnitTail.toString();
    else if (format == LedgerFormat::ForeignCurrency)
        headers.unitOrCurrency =
            QStringLiteral("外币币种： ") + account.currency + kAmountUnitTail.toString();
    // The side comes from the request; without key columns there is nothing for the text to stand
    // over.
    if (format == LedgerFormat::MultiColumn && hasKeyColumns)
        headers.sideHeader = multiColumnSideHeader(request.side).toString();
    return headers;
}

}  // namespace ledgers
