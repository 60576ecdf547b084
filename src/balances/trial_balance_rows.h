#pragma once
// TrialBalanceRows: the trial balance in the shape of the table its readers know, sixteen columns per
// row, the result rows from row 1, one empty row (TrialBalanceNextRow) and the totals row below it. A
// thin view over a TrialBalance, which must outlive it.

#include "balances/trial_balance.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"

#include <optional>

namespace balances {

enum class TrialBalanceColumn : int {
    Key = 1,           // the row's key text (" 1122", " 1122 101", " 11220000")
    Name = 2,          // the indented name; "               合  计" in the totals row
    OpeningDebit = 3,  // amounts 3 to 8 are numbers in every row, 0 included
    OpeningCredit = 4,
    PeriodDebit = 5,
    PeriodCredit = 6,
    YearDebit = 7,
    YearCredit = 8,
    ClosingDebit = 9,    // only for debit-direction rows
    ClosingCredit = 10,  // only for the other rows
    KeyAndName = 11,     // the key, ten blanks and the name without indentation
    Category = 12,       // chart columns D, V, E, X, Z as stored
    ReportLine1 = 13,
    Direction = 14,
    ReportLine2 = 15,
    ReportLine3 = 16,
};

inline constexpr int TrialBalanceColumnCount = 16;

class TrialBalanceRows {
  public:
    explicit TrialBalanceRows(const TrialBalance& trialBalance) : trialBalance_(trialBalance) {}
    explicit TrialBalanceRows(const TrialBalance&& temporary) = delete;

    // TrialBalanceNextRow: the empty row right after the last result row.
    int nextRow() const { return static_cast<int>(trialBalance_.rows.size()) + 1; }
    int totalRow() const { return nextRow() + 1; }
    int rowCount() const { return totalRow(); }

    // The cell at a 1-based row and column; empty outside the table and in the empty row.
    spreadsheet::CellValue cell(int row, int column) const;
    spreadsheet::CellValue cell(int row, TrialBalanceColumn column) const {
        return cell(row, static_cast<int>(column));
    }
    // The exact amount of columns 3 to 10; nothing where the cell is empty.
    std::optional<numeric::Decimal> amount(int row, TrialBalanceColumn column) const;

    // The whole table, rowCount() by 16, as a sheet writer assigns it in one block.
    spreadsheet::CellBlock toBlock() const;

  private:
    const TrialBalance& trialBalance_;
};

}  // namespace balances
