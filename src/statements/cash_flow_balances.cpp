/*
 * Derives three cash balances from two trial balances and tests them against the statement's net
 * flow. Year opening and closing come from the balance at the end month, the period opening from
 * the one at the first month. The test then expects opening plus flow to give the same closing
 * cash for the period and for the year.
 */
#include "statements/cash_flow_balances.h"

namespace statements {
namespace {

using numeric::Decimal;

bool isCashAccountRow(const balances::TrialBalanceRow& row) {
    return row.key.isFirstLevelAccount() && isCashAccountCode(row.key.accountCode().digits());
}

// Debit less credit, with a missing side taken as zero: a credit balance of 30 alone gives -30.
Decimal closingOf(const balances::TrialBalanceRow& row) {
    return row.closingDebit.value_or(Decimal()) - row.closingCredit.value_or(Decimal());
}

QString money(const Decimal& amount) {
    return QString::fromStdString(amount.toString(2));
}

}  // namespace

CashBalances cashBalances(const balances::TrialBalance& atEnd, const balances::TrialBalance& atStart) {
    CashBalances cash;
    for (const balances::TrialBalanceRow& row : atEnd.rows) {
        if (!isCashAccountRow(row))
            continue;
        cash.yearOpening += row.openingDebit - row.openingCredit;
        cash.closing += closingOf(row);
    }
    // The closing balance of the first month less that month's movement is the balance it began with.
    for (const balances::TrialBalanceRow& row : atStart.rows) {
        // Takes the month's movement back out: closing 120, debit 50 and credit 30 give 120 - 50 +
        // 30 = 100 at the start of the month.
        if (isCashAccountRow(row))
            cash.periodOpening += closingOf(row) - row.periodDebit + row.periodCredit;
    }
    return cash;
}

std::optional<QString> reconciliationWarning(const CashBalances& cash, const StatementLines& lines) {
    // The net flows use the small-enterprise line roles, so the lines passed in must be those of
    // that statement.
    const struct {
        const char* what;
        Decimal opening;
        Decimal flow;
    } sums[] = {
        {"本期", cash.periodOpening, netCashFlow(lines, CashFlowStandard::SmallEnterprise, false)},
        {"本年累计", cash.yearOpening, netCashFlow(lines, CashFlowStandard::SmallEnterprise, true)},
    };
    for (const auto& sum : sums) {
        const Decimal closing = numeric::roundAmount(sum.opening + sum.flow);
        if (closing == cash.closing)
            continue;
        // The first sum that differs ends the check, the period before the year. The last figure
        // is signed: computed 105 against an actual 100 shows 5.00.
        return QStringLiteral(
                   "提示：现金流量表已生成，但%1的期初现金余额 %2 加现金净增加额 %3 为 %4，"
                   "与期末现金余额 %5 不符（相差 %6）。请检查现金类科目（科目代码前四位不大于1012）"
                   "的凭证是否都已指定正确的现金流量项目，以及期初余额是否正确。")
            .arg(QString::fromUtf8(sum.what), money(sum.opening), money(sum.flow), money(closing),
                 money(cash.closing), money(closing - cash.closing));
    }
    return std::nullopt;
}

}  // namespace statements
