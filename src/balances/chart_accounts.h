#pragma once
// The chart of accounts as the balance computations load it: every account row of "科目设置表" in chart
// order, each with a usable, unique code. A code that repeats or that gives no key stops the load, so no
// computation ever runs on a chart cut short. It also holds the one rule of the accounts a voucher line may
// post to, for every computation that reads voucher lines.

#include "balances/balance_data_error.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "workbook/account_code.h"
#include "workbook/balance_direction.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace balances {

struct ChartAccount {
    int row = 0;  // sheet row in "科目设置表"
    workbook::AccountCode code;
    std::uint64_t codeValue = 0;
    QString name;  // column C, this level's name
    workbook::BalanceDirection direction = workbook::BalanceDirection::Credit;
    // Year-opening balances, columns P and Q, exactly as typed (rounded only where shown).
    numeric::Decimal openingDebit;
    numeric::Decimal openingCredit;
    // Another chart code rolls up into this one: voucher lines belong on its sub-accounts instead.
    bool hasSubAccounts = false;
};

// How far down the chart its accounts are read: to the first row whose code cell is empty, or every row
// with a code (the income statements read the rows below an empty code as well).
enum class ChartRows { UpToFirstEmptyCode, EveryCodedRow };

class ChartAccounts {
  public:
    static constexpr int NotInChart = -1;

    const std::vector<ChartAccount>& accounts() const { return accounts_; }
    int size() const { return static_cast<int>(accounts_.size()); }
    const ChartAccount& operator[](int index) const { return accounts_[static_cast<std::size_t>(index)]; }
    // The position of the account with this code value, or NotInChart.
    int indexOf(std::uint64_t codeValue) const {
        const auto found = indexByCode_.find(codeValue);
        return found == indexByCode_.end() ? NotInChart : found->second;
    }
    // Why a voucher line may not post to this code; none for a leaf of the chart. Only a leaf takes a line:
    // a parent would take it on no row of its own and a code outside the chart on none at all, and either
    // way the books would look complete without it.
    std::optional<VoucherAccountFault> voucherAccountFault(std::uint64_t codeValue) const;

  private:
    friend workbook::DataResult<ChartAccounts> loadChartAccounts(const spreadsheet::CellBlockView& chart,
                                                                 bool withOpenings, ChartRows rows);

    std::vector<ChartAccount> accounts_;
    std::unordered_map<std::uint64_t, int> indexByCode_;
};

// The accounts from row 3 down as `rows` says. withOpenings reads columns P and Q as well, each within the
// amounts a cell holds to the exact cent; a computation that never shows openings leaves them 0 and
// cannot fail on them.
workbook::DataResult<ChartAccounts> loadChartAccounts(const spreadsheet::CellBlockView& chart,
                                                      bool withOpenings,
                                                      ChartRows rows = ChartRows::UpToFirstEmptyCode);

}  // namespace balances
