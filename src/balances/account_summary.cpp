#include "balances/account_summary.h"

#include "balances/balance_key.h"
#include "balances/cents.h"
#include "balances/chart_accounts.h"
#include "balances/voucher_pass.h"

#include <cassert>

namespace balances {
namespace {

enum SummaryColumn { KeyColumn = 1, NameColumn = 2, DebitColumn = 3, CreditColumn = 4 };

}  // namespace

QString AccountSummaryRow::indentedName() const {
    return balances::indentedName(name, key.depth());
}

workbook::DataResult<AccountSummary> computeAccountSummary(const spreadsheet::CellBlockView& chart,
                                                           const spreadsheet::CellBlockView& vouchers,
                                                           const lanhe::ReportPeriod& period) {
    assert(lanhe::isValidMonth(period.reportEndMonth));
    const workbook::DataResult<ChartAccounts> accounts = loadChartAccounts(chart, false);
    if (!accounts)
        return accounts.error();

    std::vector<CentsPair> sums(static_cast<std::size_t>(accounts->size()));
    VoucherPass pass(vouchers, *accounts);
    const std::optional<workbook::DataError> error = pass.run(
        LastMonth{period.reportYear, period.reportEndMonth},
        [&sums, &period](const VoucherLine& line) -> std::optional<workbook::DataError> {
            // Earlier months and years are passed over, not summed.
            if (line.month.year != period.reportYear || line.month.month != period.reportEndMonth)
                return std::nullopt;
            for (int i = 0; i < line.targets->count; ++i)
                sums[static_cast<std::size_t>(line.targets->accounts[static_cast<std::size_t>(i)])].add(
                    line.debit, line.credit);
            return std::nullopt;
        });
    if (error)
        return *error;

    AccountSummary summary;
    for (int index = 0; index < accounts->size(); ++index) {
        const CentsPair& moved = sums[static_cast<std::size_t>(index)];
        if (moved.isZero())
            continue;
        const ChartAccount& account = (*accounts)[index];
        AccountSummaryRow row{workbook::AccountKey(account.code), account.name, moved.debit.toDecimal(),
                              moved.credit.toDecimal()};
        if (row.key.isFirstLevel()) {
            summary.totalDebit += row.debit;
            summary.totalCredit += row.credit;
        }
        summary.rows.push_back(std::move(row));
    }
    return summary;
}

spreadsheet::CellValue AccountSummaryRows::cell(int row, int column) const {
    if (row == totalRow()) {
        switch (column) {
            case NameColumn:
                return spreadsheet::CellValue::text(TrialBalanceTotalRowText.toString());
            case DebitColumn:
                return spreadsheet::CellValue::number(summary_.totalDebit.toDouble());
            case CreditColumn:
                return spreadsheet::CellValue::number(summary_.totalCredit.toDouble());
            default:
                return {};
        }
    }
    if (row < 1 || row >= nextRow())
        return {};
    const AccountSummaryRow& source = summary_.rows[static_cast<std::size_t>(row - 1)];
    switch (column) {
        case KeyColumn:
            return spreadsheet::CellValue::text(source.key.text());
        case NameColumn:
            return spreadsheet::CellValue::text(source.indentedName());
        case DebitColumn:
            return spreadsheet::CellValue::number(source.debit.toDouble());
        case CreditColumn:
            return spreadsheet::CellValue::number(source.credit.toDouble());
        default:
            return {};
    }
}

spreadsheet::CellBlock AccountSummaryRows::toBlock() const {
    spreadsheet::CellBlock block(rowCount(), ColumnCount);
    for (int row = 1; row <= rowCount(); ++row) {
        for (int column = 1; column <= ColumnCount; ++column)
            block.at(row, column) = cell(row, column);
    }
    return block;
}

}  // namespace balances
