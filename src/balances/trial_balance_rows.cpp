#include "balances/trial_balance_rows.h"

namespace balances {
namespace {

using numeric::Decimal;

const QString kKeyNameGap(10, u' ');

std::optional<Decimal> rowAmount(const TrialBalanceRow& row, TrialBalanceColumn column) {
    switch (column) {
        case TrialBalanceColumn::OpeningDebit:
            return row.openingDebit;
        case TrialBalanceColumn::OpeningCredit:
            return row.openingCredit;
        case TrialBalanceColumn::PeriodDebit:
            return row.periodDebit;
        case TrialBalanceColumn::PeriodCredit:
            return row.periodCredit;
        case TrialBalanceColumn::YearDebit:
            return row.yearDebit;
        case TrialBalanceColumn::YearCredit:
            return row.yearCredit;
        case TrialBalanceColumn::ClosingDebit:
            return row.closingDebit;
        case TrialBalanceColumn::ClosingCredit:
            return row.closingCredit;
        default:
            return std::nullopt;
    }
}

std::optional<Decimal> totalAmount(const TrialBalanceTotals& totals, TrialBalanceColumn column) {
    switch (column) {
        case TrialBalanceColumn::OpeningDebit:
            return totals.openingDebit;
        case TrialBalanceColumn::OpeningCredit:
            return totals.openingCredit;
        case TrialBalanceColumn::PeriodDebit:
            return totals.periodDebit;
        case TrialBalanceColumn::PeriodCredit:
            return totals.periodCredit;
        case TrialBalanceColumn::YearDebit:
            return totals.yearDebit;
        case TrialBalanceColumn::YearCredit:
            return totals.yearCredit;
        case TrialBalanceColumn::ClosingDebit:
            return totals.closingDebit;
        case TrialBalanceColumn::ClosingCredit:
            return totals.closingCredit;
        default:
            return std::nullopt;
    }
}

spreadsheet::CellValue numberCell(const std::optional<Decimal>& amount) {
    return amount ? spreadsheet::CellValue::number(amount->toDouble()) : spreadsheet::CellValue();
}

}  // namespace

std::optional<Decimal> TrialBalanceRows::amount(int row, TrialBalanceColumn column) const {
    if (row >= 1 && row < nextRow())
        return rowAmount(trialBalance_.rows[static_cast<std::size_t>(row - 1)], column);
    if (row == totalRow())
        return totalAmount(trialBalance_.totals, column);
    return std::nullopt;
}

spreadsheet::CellValue TrialBalanceRows::cell(int row, int column) const {
    if (column < 1 || column > TrialBalanceColumnCount)
        return {};
    const auto named = static_cast<TrialBalanceColumn>(column);
    if (row == totalRow()) {
        if (named == TrialBalanceColumn::Name)
            return spreadsheet::CellValue::text(TrialBalanceTotalRowText.toString());
        return numberCell(totalAmount(trialBalance_.totals, named));
    }
    if (row < 1 || row >= nextRow())
        return {};
    const TrialBalanceRow& source = trialBalance_.rows[static_cast<std::size_t>(row - 1)];
    switch (named) {
        case TrialBalanceColumn::Key:
            return spreadsheet::CellValue::text(source.key.text());
        case TrialBalanceColumn::Name:
            return spreadsheet::CellValue::text(source.indentedName());
        case TrialBalanceColumn::KeyAndName:
            return spreadsheet::CellValue::text(source.key.text() + kKeyNameGap + source.name);
        case TrialBalanceColumn::Category:
            return source.category;
        case TrialBalanceColumn::ReportLine1:
            return source.reportLine1;
        case TrialBalanceColumn::Direction:
            return source.directionText;
        case TrialBalanceColumn::ReportLine2:
            return source.reportLine2;
        case TrialBalanceColumn::ReportLine3:
            return source.reportLine3;
        default:
            return numberCell(rowAmount(source, named));
    }
}

spreadsheet::CellBlock TrialBalanceRows::toBlock() const {
    spreadsheet::CellBlock block(rowCount(), TrialBalanceColumnCount);
    for (int row = 1; row <= rowCount(); ++row) {
        for (int column = 1; column <= TrialBalanceColumnCount; ++column)
            block.at(row, column) = cell(row, column);
    }
    return block;
}

}  // namespace balances
