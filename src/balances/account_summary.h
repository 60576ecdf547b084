#pragma once
// The account summary: the debits and credits of one month, the period's last month, per chart account
// and rolled up to every parent, listing the accounts that moved in that month. It sums the voucher
// sheet itself rather than taking the trial balance.

#include "balances/balance_data_error.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"
#include "session/report_period.h"
#include "workbook/account_key.h"

#include <QString>
#include <optional>
#include <vector>

namespace balances {

struct AccountSummaryRow {
    workbook::AccountKey key;
    QString name;  // without indentation
    numeric::Decimal debit;
    numeric::Decimal credit;

    QString indentedName() const;
};

struct AccountSummary {
    // Chart order; an account whose month debit and credit are both zero is not listed.
    std::vector<AccountSummaryRow> rows;
    // Over the first-level rows only: the rows below are inside their sums already.
    numeric::Decimal totalDebit;
    numeric::Decimal totalCredit;
};

// Only the report year and end month count: a quarter shows its last month.
workbook::DataResult<AccountSummary> computeAccountSummary(const spreadsheet::CellBlockView& chart,
                                                           const spreadsheet::CellBlockView& vouchers,
                                                           const lanhe::ReportPeriod& period);

// AccountSummaryRows: the summary as its sheet lays it out, four columns (key, indented name, debit,
// credit), the listed rows from row 1, an empty row and the totals row. The summary must outlive it.
class AccountSummaryRows {
  public:
    static constexpr int ColumnCount = 4;

    explicit AccountSummaryRows(const AccountSummary& summary) : summary_(summary) {}
    explicit AccountSummaryRows(const AccountSummary&& temporary) = delete;

    int nextRow() const { return static_cast<int>(summary_.rows.size()) + 1; }
    int totalRow() const { return nextRow() + 1; }
    int rowCount() const { return totalRow(); }

    spreadsheet::CellValue cell(int row, int column) const;
    spreadsheet::CellBlock toBlock() const;

  private:
    const AccountSummary& summary_;
};

}  // namespace balances
