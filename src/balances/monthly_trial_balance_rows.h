#pragma once
// MonthlyTrialBalanceRows: the twelve-month table as its sheet lays it out, 52 columns per row: key,
// indented name, opening debit and credit, then for month m (1 to 12) debit in 4m+1, credit in 4m+2,
// closing debit in 4m+3 and closing credit in 4m+4. Result rows from row 1, an empty row
// (TrialBalanceNextRow), then the totals row. A thin view; the table must outlive it.

#include "balances/monthly_trial_balance.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"

#include <optional>

namespace balances {

class MonthlyTrialBalanceRows {
  public:
    explicit MonthlyTrialBalanceRows(const MonthlyTrialBalance& table) : table_(table) {}
    explicit MonthlyTrialBalanceRows(const MonthlyTrialBalance&& temporary) = delete;

    static constexpr int debitColumn(int month) { return 4 * month + 1; }
    static constexpr int creditColumn(int month) { return 4 * month + 2; }
    static constexpr int closingDebitColumn(int month) { return 4 * month + 3; }
    static constexpr int closingCreditColumn(int month) { return 4 * month + 4; }

    int nextRow() const { return static_cast<int>(table_.rows.size()) + 1; }
    int totalRow() const { return nextRow() + 1; }
    int rowCount() const { return totalRow(); }

    // Exact amounts of columns 3 to 52; nothing where the cell is empty.
    std::optional<numeric::Decimal> amount(int row, int column) const;
    // The cell at a 1-based row and column; empty outside the table and in the empty row.
    spreadsheet::CellValue cell(int row, int column) const;
    spreadsheet::CellBlock toBlock() const;

  private:
    const MonthlyTrialBalance& table_;
};

}  // namespace balances
