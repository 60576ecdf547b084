#pragma once
// Which statements each report-line column of a chart feeds under each standard. A first-level account of
// an income category takes a line of the income statement; every other first-level account takes a line of
// the balance sheet (the balance sheets move income balances to the closing account's line themselves).

#include "templates/data/chart_account.h"
#include "workbook/chart_sheet.h"
#include "workbook/standard_code.h"

#include <QStringView>
#include <span>

namespace templates {

// The categories that an income-statement builder of the column registers.
enum class IncomeCategories {
    ContainsProfitAndLoss,         // every category containing 损益类
    ProfitAndLossOrIncomeExpense,  // containing 损益类, or exactly 收入类 or 费用类
    OldSystem,  // exactly 损益类, 损益类（限定性）, 事业收入类, 事业支出类, 经营收入类 or 经营支出类
    ExactProfitAndLoss,  // exactly 损益类; other accounts need no line in this column
};

struct ReportRoute {
    workbook::ChartColumn column;
    QStringView balanceSheetTemplate;  // empty: only income accounts need a line in this column
    QStringView incomeStatementTemplate;
    IncomeCategories incomeCategories;
};

std::span<const ReportRoute> reportRoutes(workbook::StandardCode standard);
bool takesIncomeStatementLine(IncomeCategories rule, workbook::AccountCategory category);
// The line an account gives in one of the columns V, X, Z and AB; 0 for an empty cell.
int reportLine(const ReportLines& lines, workbook::ChartColumn column);

}  // namespace templates
