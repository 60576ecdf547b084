#include "balances/monthly_trial_balance_rows.h"

#include "balances/balance_key.h"

namespace balances {
namespace {

using numeric::Decimal;

constexpr int kKeyColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kOpeningDebitColumn = 3;
constexpr int kOpeningCreditColumn = 4;
constexpr int kColumnsPerMonth = 4;

std::optional<Decimal> rowAmount(const MonthlyTrialBalanceRow& row, int column) {
    if (column == kOpeningDebitColumn)
        return row.openingDebit;
    if (column == kOpeningCreditColumn)
        return row.openingCredit;
    const int month = (column - 1) / kColumnsPerMonth;
    if (month < 1 || month > static_cast<int>(row.months.size()))
        return std::nullopt;
    const MonthColumns& columns = row.months[static_cast<std::size_t>(month - 1)];
    switch (column - kColumnsPerMonth * month) {
        case 1:
            return columns.debit;
        case 2:
            return columns.credit;
        case 3:
            return columns.closingDebit;
        default:
            return columns.closingCredit;
    }
}

}  // namespace

std::optional<Decimal> MonthlyTrialBalanceRows::amount(int row, int column) const {
    if (column < kOpeningDebitColumn || column > MonthlyTrialBalanceColumnCount)
        return std::nullopt;
    if (row == totalRow())
        return table_.totals[static_cast<std::size_t>(column - kOpeningDebitColumn)];
    if (row < 1 || row >= nextRow())
        return std::nullopt;
    return rowAmount(table_.rows[static_cast<std::size_t>(row - 1)], column);
}

spreadsheet::CellValue MonthlyTrialBalanceRows::cell(int row, int column) const {
    if (row == totalRow() && column == kNameColumn)
        return spreadsheet::CellValue::text(TrialBalanceTotalRowText.toString());
    if (row >= 1 && row < nextRow()) {
        const MonthlyTrialBalanceRow& source = table_.rows[static_cast<std::size_t>(row - 1)];
        if (column == kKeyColumn)
            return spreadsheet::CellValue::text(source.key.text());
        if (column == kNameColumn)
            return spreadsheet::CellValue::text(source.indentedName());
    }
    const std::optional<Decimal> value = amount(row, column);
    return value ? spreadsheet::CellValue::number(value->toDouble()) : spreadsheet::CellValue();
}

spreadsheet::CellBlock MonthlyTrialBalanceRows::toBlock() const {
    spreadsheet::CellBlock block(rowCount(), MonthlyTrialBalanceColumnCount);
    for (int row = 1; row <= rowCount(); ++row) {
        for (int column = 1; column <= MonthlyTrialBalanceColumnCount; ++column)
            block.at(row, column) = cell(row, column);
    }
    return block;
}

}  // namespace balances
