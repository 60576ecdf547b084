#pragma once
// How each income-statement builder reads the books: which chart column gives an account its line and
// how an incomplete chart is worded, which categories make a statement account, which account names mark
// a carry-forward voucher, whose balance direction signs an account's amounts, and the extras of single
// builders (the prior-year column, the net-asset transfer, the restricted split, the net line 5).

#include "statements/statement_catalogue.h"
#include "workbook/chart_sheet.h"
#include "workbook/standard_code.h"

#include <QStringView>
#include <span>

namespace statements {

// The category texts (chart column D) that make a chart row a statement account.
enum class IncomeCategories {
    ContainsProfitAndLoss,         // every text containing 损益类
    ProfitAndLossOrIncomeExpense,  // containing 损益类, or exactly 收入类 or 费用类
    OldSystem,  // exactly 损益类, 损益类（限定性）, 事业/经营 收入类 or 支出类
    ProfitAndLossOrServiceAccounts,  // containing 损益类, or exactly 事业/经营 收入类 or 支出类
};

bool isStatementCategory(IncomeCategories rule, QStringView category);
// "损益类（限定性）": income and expense of the non-profit standard that donors restrict.
bool isRestrictedCategory(QStringView category);
// Exactly "损益类", blanks around ignored: the accounts income statement 04 requires a line of.
bool isPlainProfitAndLoss(QStringView category);

// An account name of voucher column E that marks the whole voucher as a carry-forward voucher.
struct ClosingAccountPattern {
    QStringView text;
    bool atStart;  // the name begins with the text; otherwise it contains it
};
bool matchesClosingAccount(std::span<const ClosingAccountPattern> patterns, QStringView accountName);

// The wording of the incomplete-chart messages: with the column's letter and number, or without them.
enum class ChartWording { ColumnV, ColumnX, ColumnZ, ColumnAB, Short };

enum class SignRule {
    OwnDirection,         // an account's own balance direction signs its amounts
    FirstLevelDirection,  // the direction of its first-level account does
};

struct IncomeRules {
    workbook::ChartColumn lineColumn = workbook::ChartColumn::ReportLine1;
    ChartWording wording = ChartWording::ColumnV;
    // Income statement 04 requires a line only of first-level accounts of category exactly 损益类.
    bool lineRequiredOfPlainProfitAndLossOnly = false;
    // The old-system statement registers its accounts whatever their line cell holds.
    bool registersWithoutLine = false;
    IncomeCategories categories = IncomeCategories::ContainsProfitAndLoss;
    std::span<const ClosingAccountPattern> closingPatterns;
    // Whether a 本年利润 line whose summary lacks 结转 is pointed out to the user.
    bool carryForwardWarning = false;
    // January to the end month of the year before, in a third column.
    bool priorYear = false;
    SignRule sign = SignRule::OwnDirection;
    // Two-line vouchers that release net assets from restriction are summed for the transfer line.
    bool netAssetTransfer = false;
    // The restricted part of every line, from the accounts of the restricted category.
    bool restrictedSplit = false;
    // Line 5 of the old-system form shows the net credit of its accounts whatever their directions.
    bool lineFiveNetCredit = false;
};

// The rules of an income-statement builder for the standard of the account set.
IncomeRules incomeRules(StatementBuilder builder, workbook::StandardCode standard);

}  // namespace statements
