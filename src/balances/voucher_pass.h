#pragma once
// One pass down the voucher sheet for the balance computations. It hands every line up to the end of
// the report period to the computation, rounded and resolved to the chart accounts it rolls up into (a code
// that is no leaf of the chart stops the pass at its row), and checks the dates of every line down to the end
// of the data: the sheet must be in date order, and a line dated before the one above it stops the pass
// instead of hiding lines of the period below it.

#include "balances/balance_data_error.h"
#include "balances/cell_readers.h"
#include "balances/cents.h"
#include "balances/chart_accounts.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "workbook/account_code.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace balances {

// The chart accounts a line's amounts roll up into: its own account and every ancestor the chart holds.
struct PostingTargets {
    std::array<int, workbook::MaxAccountLevel> accounts{};
    int count = 0;
    // The line's own account, or ChartAccounts::NotInChart.
    int ownAccount = ChartAccounts::NotInChart;
};

struct VoucherLine {
    int row = 0;
    lanhe::VoucherMonth month;
    Cents debit;
    Cents credit;
    const PostingTargets* targets = nullptr;
};

// The last month whose lines are summed; lines after it are only checked for their dates.
struct LastMonth {
    int year = 0;
    int month = 0;
};

class VoucherPass {
  public:
    VoucherPass(const spreadsheet::CellBlockView& vouchers, const ChartAccounts& chart)
        : vouchers_(vouchers), chart_(chart) {}

    // Calls visit(const VoucherLine&) for each line dated up to `last`, in sheet order; visit returns
    // std::optional<workbook::DataError> and stops the pass with it. A sum that would leave the range of
    // cents stops the pass with the row that overflowed.
    template <typename Visit>
    std::optional<workbook::DataError> run(LastMonth last, Visit&& visit);

    const spreadsheet::CellBlockView& vouchers() const { return vouchers_; }

  private:
    std::optional<workbook::DataError> readMonth(int row, lanhe::VoucherMonth& month);
    std::optional<workbook::DataError> readAmounts(int row, VoucherLine& line) const;
    std::optional<workbook::DataError> resolveCode(int row, const PostingTargets*& targets);
    PostingTargets targetsOf(std::uint64_t codeValue) const;

    spreadsheet::CellBlockView vouchers_;
    const ChartAccounts& chart_;

    // Dates and codes repeat from line to line; the last one read is remembered (-1: none, as neither a
    // date serial nor a code is negative).
    double lastDateSerial_ = -1;
    lanhe::VoucherMonth lastDateMonth_;
    double lastCodeNumber_ = -1;
    const PostingTargets* lastCodeTargets_ = nullptr;
    // Targets of the leaf codes met, so the cache is bounded by the chart.
    std::unordered_map<std::uint64_t, PostingTargets> targetsByCode_;
};

template <typename Visit>
std::optional<workbook::DataError> VoucherPass::run(LastMonth last, Visit&& visit) {
    int previousRow = 0;
    lanhe::VoucherMonth previous;
    bool summing = true;
    for (int row = workbook::VoucherFirstDataRow; row <= vouchers_.rows(); ++row) {
        if (endsData(cellAt(vouchers_, row, workbook::columnNumber(workbook::VoucherColumn::Date))))
            break;
        VoucherLine line;
        line.row = row;
        if (std::optional<workbook::DataError> error = readMonth(row, line.month))
            return error;
        if (previousRow > 0 && (line.month.year < previous.year ||
                                (line.month.year == previous.year && line.month.month < previous.month))) {
            return voucherOrderError(row, line.month, previousRow, previous);
        }
        previousRow = row;
        previous = line.month;
        if (!summing)
            continue;
        if (line.month.year > last.year || (line.month.year == last.year && line.month.month > last.month)) {
            summing = false;
            continue;
        }
        if (std::optional<workbook::DataError> error = readAmounts(row, line))
            return error;
        if (std::optional<workbook::DataError> error = resolveCode(row, line.targets))
            return error;
        try {
            if (std::optional<workbook::DataError> error = visit(static_cast<const VoucherLine&>(line)))
                return error;
        } catch (const numeric::DecimalOverflow&) {
            return sumOverflowError(row);
        }
    }
    return std::nullopt;
}

}  // namespace balances
