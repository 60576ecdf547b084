#include "ledgers/ledger_row.h"

#include "workbook/balance_direction.h"

namespace ledgers {

QStringView rowKindText(LedgerRowKind kind, RowKindTextStyle style) {
    const bool quantitySheet = style == RowKindTextStyle::QuantitySheet;
    switch (kind) {
        case LedgerRowKind::Opening:
            return quantitySheet ? QuantityOpeningRowText : OpeningRowText;
        case LedgerRowKind::MonthTotal:
            return quantitySheet ? QuantityMonthTotalRowText : MonthTotalRowText;
        case LedgerRowKind::YearTotal:
            return quantitySheet ? QuantityYearTotalRowText : YearTotalRowText;
        case LedgerRowKind::VoucherLine:
            break;
    }
    return {};
}

std::optional<LedgerRowKind> rowKindFromText(QStringView text) {
    for (const LedgerRowKind kind :
         {LedgerRowKind::Opening, LedgerRowKind::MonthTotal, LedgerRowKind::YearTotal}) {
        if (text == rowKindText(kind, RowKindTextStyle::LedgerSheet) ||
            text == rowKindText(kind, RowKindTextStyle::QuantitySheet))
            return kind;
    }
    return std::nullopt;
}

QString periodKey(int year, int month) {
    return QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

int periodYear(QStringView periodKey) {
    return periodKey.left(periodKey.indexOf(u'-')).toInt();
}

namespace {

OptionalDecimal quotientOf(const Decimal& amount, const Decimal& divisor) {
    if (divisor.isZero())
        return std::nullopt;
    return amount / divisor;
}

OptionalDecimal rateOf(const OptionalDecimal& localAmount, const OptionalDecimal& foreignAmount) {
    if (!foreignAmount)
        return std::nullopt;
    const OptionalDecimal rate = quotientOf(localAmount.value_or(Decimal()), *foreignAmount);
    if (!rate)
        return std::nullopt;
    return numeric::roundQuantity(*rate);
}

}  // namespace

QStringView balanceSideText(BalanceSide side) {
    switch (side) {
        case BalanceSide::Debit:
            return workbook::DebitDirectionText;
        case BalanceSide::Credit:
            return workbook::CreditDirectionText;
        case BalanceSide::Level:
            break;
    }
    return workbook::ZeroBalanceText;
}

OptionalDecimal balanceUnitPrice(const LedgerRow& row) {
    if (!row.quantities)
        return std::nullopt;
    return quotientOf(row.balance, row.quantities->quantityBalance);
}

OptionalDecimal debitRate(const LedgerRow& row) {
    if (!row.quantities)
        return std::nullopt;
    return rateOf(row.amount.debit, row.quantities->foreign.debit);
}

OptionalDecimal creditRate(const LedgerRow& row) {
    if (!row.quantities)
        return std::nullopt;
    return rateOf(row.amount.credit, row.quantities->foreign.credit);
}

OptionalDecimal balanceRate(const LedgerRow& row) {
    if (!row.quantities)
        return std::nullopt;
    return rateOf(row.balance, row.quantities->foreignBalance);
}

spreadsheet::CellValue summaryCell(const LedgerRow& row, RowKindTextStyle style) {
    if (row.kind == LedgerRowKind::VoucherLine)
        return row.summary;
    return spreadsheet::CellValue::text(rowKindText(row.kind, style).toString());
}

}  // namespace ledgers
