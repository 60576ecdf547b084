#pragma once
// The twelve-month trial balance: for the report year, every chart account's opening balance and, month
// by month from January to the period's last month, its debit, its credit and its running closing
// balance, rolled up from the posting accounts to all their ancestors. Every account has a row, also when
// all its amounts are zero; there are no auxiliary-item rows.

#include "balances/balance_data_error.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"
#include "session/report_period.h"
#include "workbook/account_key.h"
#include "workbook/balance_direction.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace balances {

struct MonthColumns {
    numeric::Decimal debit;
    numeric::Decimal credit;
    // The closing after the month, on the account's side only; the month before carries on into it.
    std::optional<numeric::Decimal> closingDebit;
    std::optional<numeric::Decimal> closingCredit;
};

struct MonthlyTrialBalanceRow {
    workbook::AccountKey key;
    QString name;  // without indentation
    workbook::BalanceDirection direction = workbook::BalanceDirection::Credit;
    // The balance brought forward to 1 January, rounded to the cent.
    numeric::Decimal openingDebit;
    numeric::Decimal openingCredit;
    // January up to the period's last month; later months have no columns.
    std::vector<MonthColumns> months;

    QString indentedName() const;
};

// Columns 3 to 52 of the table.
inline constexpr int MonthlyAmountColumnCount = 50;
inline constexpr int MonthlyTrialBalanceColumnCount = 52;

struct MonthlyTrialBalance {
    std::vector<MonthlyTrialBalanceRow> rows;
    // TrialBalanceTotalRow of the twelve-month table: every amount column summed over the first-level
    // rows; months after the period hold 0.
    std::array<numeric::Decimal, MonthlyAmountColumnCount> totals{};
};

// Only the report year and end month count; the table always starts at January.
workbook::DataResult<MonthlyTrialBalance> ComputeMonthlyTrialBalance(
    const spreadsheet::CellBlockView& chart, const spreadsheet::CellBlockView& vouchers,
    const lanhe::ReportPeriod& period);

}  // namespace balances
