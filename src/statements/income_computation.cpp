/*
 * Computes the lines of an income statement from the chart and the vouchers. The accounts are
 * loaded and checked, the voucher walk adds net debits to them, and aggregateLines carries those
 * sums to the lines with the sign the rules choose. This order is fixed, because the walk fills
 * the same accounts object that the aggregation reads. An error at any step ends the run without a
 * result, whereas carry-forward warnings travel with a successful one.
 */
#include "statements/income_computation.h"

#include "workbook/account_code.h"
#include "workbook/cell_readers.h"

namespace statements {
namespace {

using numeric::Decimal;

// Shortens the code by one sub-level at a time down to the first level. With four digits for the
// first level and two for each further one, 56010203 tries 560102 and then 5601. An ancestor that
// isn't registered is passed over and the search goes on; one without a line never equals a number
// and so holds nothing back.
bool ancestorCarriesLine(const IncomeAccounts& accounts, const IncomeAccount& account, int line) {
    for (qsizetype digits = account.code.size() - workbook::DigitsPerSubLevel;
         digits >= workbook::FirstLevelCodeDigits; digits -= workbook::DigitsPerSubLevel) {
        const IncomeAccount* ancestor = accounts.find(account.code.left(digits));
        if (ancestor != nullptr && ancestor->line == line)
            return true;
    }
    return false;
}

// Amounts are stored as net debits, so true keeps their sign and false turns it: credits of 1000
// are held as -1000 and appear on the line as 1000.
bool signsAsDebit(const IncomeAccounts& accounts, const IncomeAccount& account, const IncomeRules& rules) {
    // The two rules differ for a credit sub-account under a debit first-level account: by its own
    // direction it is subtracted, by the first level it is added.
    if (rules.sign == SignRule::OwnDirection)
        return account.direction == workbook::BalanceDirection::Debit;
    // A first-level account missing from the table counts as not 借.
    const IncomeAccount* firstLevel = accounts.find(account.code.left(workbook::FirstLevelCodeDigits));
    return firstLevel != nullptr && firstLevel->direction == workbook::BalanceDirection::Debit;
}

void addSigned(Decimal& target, const Decimal& amount, bool add) {
    if (add)
        target += amount;
    else
        target -= amount;
}

}  // namespace

StatementLines aggregateLines(const IncomeAccounts& accounts, const IncomeRules& rules) {
    StatementLines lines;
    for (const IncomeAccount& account : accounts.accounts()) {
        if (!account.line)
            continue;
        const int line = *account.line;
        // The lookup itself creates the line, so a line whose accounts had no postings is still
        // present, with zero amounts.
        LineAmounts& amounts = lines[line];
        // If a parent holds 100 on this line, including 40 from its sub-account, adding the
        // sub-account again would show 140.
        if (ancestorCarriesLine(accounts, account, line))
            continue;
        // One decision serves all three columns, which keeps them comparable. Under the line-five
        // rule, income with a net credit of 300 and costs with a net debit of 200 give 300 - 200 =
        // 100, whatever direction either account has.
        bool add = signsAsDebit(accounts, account, rules);
        // Line 5 of the old-system form nets other business income against its costs as a net credit.
        if (rules.lineFiveNetCredit && line == 5)
            add = false;
        addSigned(amounts.period, account.period, add);
        addSigned(amounts.year, account.year, add);
        addSigned(amounts.priorYear, account.priorYear, add);
        // The restricted parts follow the account's own direction and don't reuse the sign above,
        // so neither the first-level rule nor the line-five rule affects them.
        if (rules.restrictedSplit) {
            const bool ownDebit = account.direction == workbook::BalanceDirection::Debit;
            addSigned(amounts.restrictedPeriod, account.restrictedPeriod, ownDebit);
            addSigned(amounts.restrictedYear, account.restrictedYear, ownDebit);
        }
    }
    return lines;
}

workbook::DataResult<IncomeComputation> computeIncomeStatement(const spreadsheet::CellBlock& chart,
                                                               const spreadsheet::CellBlockView& vouchers,
                                                               const lanhe::ReportPeriod& period,
                                                               const IncomeRules& rules) {
    workbook::DataResult<IncomeAccounts> loaded = loadIncomeAccounts(chart, rules);
    if (!loaded)
        return loaded.error();
    // A modifiable object is needed here, since the voucher walk writes its sums into it.
    IncomeAccounts accounts = *loaded;
    // Every coded row, as the statement accounts are read: a line on any of them is no stray.
    const workbook::DataResult<balances::ChartAccounts> chartAccounts =
        balances::loadChartAccounts(chart, false, balances::ChartRows::EveryCodedRow);
    if (!chartAccounts)
        return chartAccounts.error();
    // Must run before aggregateLines: until then the accounts carry no amounts and each line would
    // come out as zero.
    workbook::DataResult<VoucherSums> sums = sumVouchers(vouchers, period, rules, *chartAccounts, accounts);
    if (!sums)
        return sums.error();
    IncomeComputation computation;
    // Sums that fit on each account can still overflow when several meet on one line; the
    // exception becomes an ordinary data error, so callers have one way of failing to handle.
    try {
        computation.lines = aggregateLines(accounts, rules);
    } catch (const numeric::DecimalOverflow&) {
        return balances::sumOverflowError(0);
    }
    // A line the statement cannot show to the cent would be written with cents lost.
    for (const auto& [line, amounts] : computation.lines) {
        // A single inexact amount among the five refuses the whole statement, not just its line.
        for (const Decimal* amount : {&amounts.period, &amounts.year, &amounts.priorYear,
                                      &amounts.restrictedPeriod, &amounts.restrictedYear})
            if (!workbook::holdsExactCents(*amount))
                return balances::sumOverflowError(0);
    }
    computation.transfer = sums->transfer;
    computation.carryForwardWarningRows = sums->carryForwardWarningRows;
    return computation;
}

// The row is printed as given, so it has to be the row number of the voucher sheet and not a
// position in a list.
QString carryForwardWarningMessage(int row) {
    const QString paragraphBreak = QStringLiteral("\r\n\r\n");
    return QStringLiteral("  异常提示：") + paragraphBreak + QStringLiteral("      凭证表第 ") +
           QString::number(row) +
           QStringLiteral(
               " 行的凭证中包含 本年利润 科目，程序识别为损益结转凭证，但根据凭证摘要判断此凭证可能不是"
               "损益结转凭证。") +
           paragraphBreak +
           QStringLiteral(
               "      为避免造成利润表计算结果不准确，请用户按以下原则处理以便于程序更好识别，然后重新运行"
               "本功能：") +
           paragraphBreak +
           QStringLiteral(
               "         1、非损益结转凭证请不要使用 本年利润 科目，有收支请先通过收入费用类科目核算，"
               "期末再结转收入费用到本年利润科目。 ") +
           paragraphBreak +
           QStringLiteral(
               "         2、损益结转凭证请不要手动填写，请使用本软件的期末损益结转功能自动生成。 ") +
           paragraphBreak +
           QStringLiteral("         3、损益结转凭证和非损益结转的其他业务凭证请分开凭证号填写。");
}

}  // namespace statements
