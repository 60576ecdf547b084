#include "balances/monthly_trial_balance.h"

#include "balances/balance_key.h"
#include "balances/brought_forward.h"
#include "balances/cents.h"
#include "balances/chart_accounts.h"
#include "balances/monthly_trial_balance_rows.h"
#include "balances/voucher_pass.h"

#include <algorithm>
#include <cassert>

namespace balances {
namespace {

using numeric::Decimal;
using workbook::BalanceDirection;

constexpr int kMonths = 12;
constexpr int kFirstAmountColumn = 3;

struct AccountSums {
    CentsPair earlierYears;
    std::array<CentsPair, kMonths> months{};
};

MonthlyTrialBalanceRow rowOf(const ChartAccount& account, const AccountSums& sums, int lastMonth) {
    const bool debitSide = account.direction == BalanceDirection::Debit;
    const OpeningBalance opening =
        broughtForward({account.openingDebit, account.openingCredit}, account.direction, sums.earlierYears);
    MonthlyTrialBalanceRow row{workbook::AccountKey(account.code),
                               account.name,
                               account.direction,
                               numeric::roundAmount(opening.debit),
                               numeric::roundAmount(opening.credit),
                               {}};
    // January starts from the net of both opening columns; every later month from the closing before it.
    Decimal closing = debitSide ? row.openingDebit - row.openingCredit : row.openingCredit - row.openingDebit;
    for (int month = 1; month <= lastMonth; ++month) {
        const CentsPair& moved = sums.months[static_cast<std::size_t>(month - 1)];
        MonthColumns columns{moved.debit.toDecimal(), moved.credit.toDecimal(), std::nullopt, std::nullopt};
        if (debitSide) {
            closing = numeric::roundAmount(closing + columns.debit - columns.credit);
            columns.closingDebit = closing;
        } else {
            closing = numeric::roundAmount(closing - columns.debit + columns.credit);
            columns.closingCredit = closing;
        }
        row.months.push_back(columns);
    }
    return row;
}

void addToTotals(const MonthlyTrialBalanceRow& row, std::array<Decimal, MonthlyAmountColumnCount>& totals) {
    const auto addAt = [&totals](int column, const std::optional<Decimal>& value) {
        if (value)
            totals[static_cast<std::size_t>(column - kFirstAmountColumn)] += *value;
    };
    addAt(3, row.openingDebit);
    addAt(4, row.openingCredit);
    for (int month = 1; month <= static_cast<int>(row.months.size()); ++month) {
        const MonthColumns& columns = row.months[static_cast<std::size_t>(month - 1)];
        addAt(MonthlyTrialBalanceRows::debitColumn(month), columns.debit);
        addAt(MonthlyTrialBalanceRows::creditColumn(month), columns.credit);
        addAt(MonthlyTrialBalanceRows::closingDebitColumn(month), columns.closingDebit);
        addAt(MonthlyTrialBalanceRows::closingCreditColumn(month), columns.closingCredit);
    }
}

// Openings and voucher sums each hold the exact cents; a balance or total built from them may not.
bool holdsExactCents(const MonthlyTrialBalanceRow& row,
                     const std::array<Decimal, MonthlyAmountColumnCount>& totals) {
    const auto exact = [](const std::optional<Decimal>& amount) {
        return !amount || workbook::holdsExactCents(*amount);
    };
    if (!exact(row.openingDebit) || !exact(row.openingCredit))
        return false;
    for (const MonthColumns& columns : row.months)
        if (!exact(columns.closingDebit) || !exact(columns.closingCredit))
            return false;
    return std::all_of(totals.begin(), totals.end(), [&](const Decimal& total) { return exact(total); });
}

}  // namespace

QString MonthlyTrialBalanceRow::indentedName() const {
    return balances::indentedName(name, key.depth());
}

workbook::DataResult<MonthlyTrialBalance> ComputeMonthlyTrialBalance(
    const spreadsheet::CellBlockView& chart, const spreadsheet::CellBlockView& vouchers,
    const lanhe::ReportPeriod& period) {
    assert(lanhe::isValidMonth(period.reportEndMonth));
    const workbook::DataResult<ChartAccounts> accounts = loadChartAccounts(chart, true);
    if (!accounts)
        return accounts.error();

    std::vector<AccountSums> sums(static_cast<std::size_t>(accounts->size()));
    VoucherPass pass(vouchers, *accounts);
    const std::optional<workbook::DataError> error = pass.run(
        LastMonth{period.reportYear, period.reportEndMonth},
        [&sums, &period](const VoucherLine& line) -> std::optional<workbook::DataError> {
            const bool earlierYear = line.month.year < period.reportYear;
            for (int i = 0; i < line.targets->count; ++i) {
                AccountSums& target =
                    sums[static_cast<std::size_t>(line.targets->accounts[static_cast<std::size_t>(i)])];
                CentsPair& into = earlierYear ? target.earlierYears
                                              : target.months[static_cast<std::size_t>(line.month.month - 1)];
                into.add(line.debit, line.credit);
            }
            return std::nullopt;
        });
    if (error)
        return *error;

    MonthlyTrialBalance table;
    table.rows.reserve(static_cast<std::size_t>(accounts->size()));
    for (int index = 0; index < accounts->size(); ++index) {
        MonthlyTrialBalanceRow row =
            rowOf((*accounts)[index], sums[static_cast<std::size_t>(index)], period.reportEndMonth);
        if (row.key.isFirstLevel())
            addToTotals(row, table.totals);
        if (!holdsExactCents(row, table.totals))
            return balanceRangeError((*accounts)[index].row, (*accounts)[index].code.digits());
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace balances
