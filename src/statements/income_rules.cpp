/*
 * Decides which chart categories belong on an income statement, recognises carry-forward vouchers
 * by their account names, and gives each income-statement builder the set of rules it runs by. A
 * run asks incomeRules once, for its builder and the standard of the account set; the answer names
 * the category rule for isStatementCategory and the pattern list for matchesClosingAccount. The
 * lists are constants of this file and the answer only points at them. Nothing here keeps state,
 * so the functions can be called in any order.
 */
#include "statements/income_rules.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace statements {
namespace {

constexpr QStringView ProfitAndLoss = u"损益类";
// The parentheses are full-width. A category typed with ( and ) is not equal to this text, though
// a rule that looks for 损益类 inside the category still accepts it.
constexpr QStringView RestrictedProfitAndLoss = u"损益类（限定性）";

constexpr std::array<QStringView, 4> kServiceCategories = {u"事业收入类", u"事业支出类", u"经营收入类",
                                                           u"经营支出类"};

bool isOneOf(QStringView text, std::span<const QStringView> texts) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

constexpr std::array<ClosingAccountPattern, 2> kSmallEnterpriseClosing = {{
    {u"本年利润", true}, {u"限定性净资产", false},  // also matches 非限定性净资产
}};
// 本年收益 is already in this list, so incomeRules needs no separate village list for the builder that
// uses it.
constexpr std::array<ClosingAccountPattern, 4> kNewStandardClosing = {{
    {u"本年利润", true},
    {u"本期盈余", true},
    {u"本年收益", true},
    {u"限定性净资产", false},
}};
constexpr std::array<ClosingAccountPattern, 4> kOldSystemClosing = {{
    {u"本年利润", true},
    {u"限定性净资产", false},
    {u"事业结转结余", true},
    {u"经营结转结余", true},
}};
constexpr std::array<ClosingAccountPattern, 1> kVillageClosing = {{
    {u"本年收益", true},
}};
// A village set closes its year into 本年收益, so these forms must leave that carry-forward out as well, or
// their profit-and-loss lines net to nothing after the year end.
constexpr std::array<ClosingAccountPattern, 3> kSmallEnterpriseClosingOfVillage = {{
    {u"本年利润", true},
    {u"限定性净资产", false},
    {u"本年收益", true},
}};
// Repeats kOldSystemClosing and adds 本年收益, so a pattern added to one list has to be added to the
// other as well.
constexpr std::array<ClosingAccountPattern, 5> kOldSystemClosingOfVillage = {{
    {u"本年利润", true},
    {u"限定性净资产", false},
    {u"事业结转结余", true},
    {u"经营结转结余", true},
    {u"本年收益", true},
}};

}  // namespace

// Exact comparisons use the trimmed text, while the search for 损益类 needs no trimming. For example,
// " 费用类 " is accepted by ProfitAndLossOrIncomeExpense and refused by OldSystem, and a text that
// merely contains 损益类 passes every rule except OldSystem.
bool isStatementCategory(IncomeCategories rule, QStringView category) {
    const QStringView trimmed = category.trimmed();
    const bool profitAndLoss = category.contains(ProfitAndLoss);
    switch (rule) {
        case IncomeCategories::ContainsProfitAndLoss:
            return profitAndLoss;
        case IncomeCategories::ProfitAndLossOrIncomeExpense:
            return profitAndLoss || trimmed == u"收入类" || trimmed == u"费用类";
        case IncomeCategories::OldSystem:
            return trimmed == ProfitAndLoss || trimmed == RestrictedProfitAndLoss ||
                   isOneOf(trimmed, kServiceCategories);
        case IncomeCategories::ProfitAndLossOrServiceAccounts:
            return profitAndLoss || isOneOf(trimmed, kServiceCategories);
    }
    return false;
}

// A category accepted here also passes isStatementCategory under all four rules, and is never a
// plain one for isPlainProfitAndLoss.
bool isRestrictedCategory(QStringView category) {
    return category.trimmed() == RestrictedProfitAndLoss;
}

bool isPlainProfitAndLoss(QStringView category) {
    return category.trimmed() == ProfitAndLoss;
}

// One matching pattern is enough, and an empty list matches nothing. 非限定性净资产 matches 限定性净资产
// because that pattern may stand anywhere, but 结转本年利润 does not match 本年利润, which has to open the
// name. The name is not trimmed here.
bool matchesClosingAccount(std::span<const ClosingAccountPattern> patterns, QStringView accountName) {
    return std::any_of(patterns.begin(), patterns.end(), [accountName](const ClosingAccountPattern& pattern) {
        return pattern.atStart ? accountName.startsWith(pattern.text) : accountName.contains(pattern.text);
    });
}

// Each case sets only what differs from the defaults in IncomeRules, so a changed default reaches
// every builder that does not assign the field.
IncomeRules incomeRules(StatementBuilder builder, workbook::StandardCode standard) {
    using workbook::ChartColumn;
    IncomeRules rules;
    switch (builder) {
        case StatementBuilder::SmallEnterpriseIncomeStatement:
            rules.lineColumn = ChartColumn::ReportLine3;
            rules.wording = ChartWording::ColumnZ;
            rules.categories = IncomeCategories::ContainsProfitAndLoss;
            if (standard == workbook::StandardCode::VillageCollective)
                rules.closingPatterns = kSmallEnterpriseClosingOfVillage;
            else
                rules.closingPatterns = kSmallEnterpriseClosing;
            rules.carryForwardWarning = true;
            rules.priorYear = true;
            rules.sign = SignRule::FirstLevelDirection;
            return rules;
        case StatementBuilder::IncomeStatement:
            rules.lineColumn = ChartColumn::ReportLine1;
            rules.wording = ChartWording::ColumnV;
            rules.categories = IncomeCategories::ProfitAndLossOrIncomeExpense;
            rules.closingPatterns = kNewStandardClosing;
            rules.carryForwardWarning = true;
            rules.netAssetTransfer = standard == workbook::StandardCode::NonProfit;
            return rules;
        case StatementBuilder::OldSystemIncomeStatement:
            rules.lineColumn = ChartColumn::ReportLine2;
            rules.wording = ChartWording::ColumnX;
            rules.registersWithoutLine = true;
            rules.categories = IncomeCategories::OldSystem;
            if (standard == workbook::StandardCode::VillageCollective)
                rules.closingPatterns = kOldSystemClosingOfVillage;
            else
                rules.closingPatterns = kOldSystemClosing;
            rules.carryForwardWarning = true;
            rules.netAssetTransfer = standard == workbook::StandardCode::NonProfit;
            rules.restrictedSplit = standard == workbook::StandardCode::NonProfit;
            rules.lineFiveNetCredit = standard != workbook::StandardCode::NonProfit;
            return rules;
        case StatementBuilder::IncomeStatement04:
            rules.lineColumn = ChartColumn::ReportLine4;
            rules.wording = ChartWording::ColumnAB;
            rules.lineRequiredOfPlainProfitAndLossOnly = true;
            rules.categories = IncomeCategories::ContainsProfitAndLoss;
            rules.closingPatterns = kSmallEnterpriseClosing;
            rules.priorYear = true;
            rules.sign = SignRule::FirstLevelDirection;
            return rules;
        case StatementBuilder::IncomeExpenseDetail:
            rules.lineColumn = ChartColumn::ReportLine1;
            rules.wording = ChartWording::Short;
            rules.categories = IncomeCategories::ProfitAndLossOrServiceAccounts;
            rules.closingPatterns = kVillageClosing;
            return rules;
        default:
            break;
    }
    // With assertions disabled, the caller gets the default rules, whose empty pattern list marks
    // no voucher as a carry-forward.
    assert(false && "not an income-statement builder");
    return rules;
}

}  // namespace statements
