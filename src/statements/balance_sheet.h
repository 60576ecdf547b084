#pragma once
// The lines of a balance sheet, computed from the trial balance alone: every first-level account's
// opening balance (start of the report year) and closing balance (end of the report month), debit minus
// credit, summed onto the line its report-line column names, with the balances of profit and loss folded
// into the line of the account that closes the year. The three balance-sheet builders differ in the
// column they read, the categories they take as profit and loss and a few lines of their own (the
// inventory split of the small-enterprise form, the restricted transfer of the standards' own forms).

#include "balances/trial_balance.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "statements/income_accounts.h"
#include "statements/statement_catalogue.h"
#include "workbook/chart_sheet.h"
#include "workbook/data_error.h"

#include <QString>
#include <map>
#include <vector>

namespace statements {

struct BalanceSheetAmounts {
    numeric::Decimal opening;
    numeric::Decimal closing;
};

// By line number; a line is present once an account (or the builder) adds to it, zero sums included.
using BalanceSheetLines = std::map<int, BalanceSheetAmounts>;

// A line that the chart names: an account's own line, or the line of the account that takes profit and
// loss. The sheet writer checks each against the template's rows.
struct BalanceSheetRoute {
    int line = 0;
    int chartRow = 0;  // in "科目设置表"
    workbook::ChartColumn column = workbook::ChartColumn::ReportLine3;
    QString accountCode;  // digits
};

struct BalanceSheetComputation {
    BalanceSheetLines lines;
    std::vector<BalanceSheetRoute> routes;
};

struct BalanceSheetRequest {
    StatementBuilder builder = StatementBuilder::SmallEnterpriseBalanceSheet;
    // Info cell C53 as binding read it: it chooses the template and whether the inventory line is split.
    int currentStandard = 0;
    // Info cell C54, the standard whose closing account the trial balance looked up: it names that account
    // when profit and loss has no line to go to.
    int closingStandard = 0;
};

// The chart column whose line numbers a balance-sheet builder reads (Z, V or X).
workbook::ChartColumn balanceSheetColumn(StatementBuilder builder);

// chart is "科目设置表" as a block, for the rows that messages name. A first-level account without a line,
// a line that is no whole number and profit and loss with nowhere to go stop the computation.
workbook::DataResult<BalanceSheetComputation> computeBalanceSheet(const balances::TrialBalance& trialBalance,
                                                                  const spreadsheet::CellBlockView& chart,
                                                                  const BalanceSheetRequest& request);

// The sub-line of the inventory line 9 that a first-level account also counts on under the
// small-enterprise standard, by its exact name: 10 materials, 11 work in progress, 13 packaging and
// low-value items, 12 goods and every other name.
int inventorySubLine(QStringView accountName);

// The message of a first-level account whose report-line column is empty (with its leading blank in the
// key: " 1001").
QString missingBalanceSheetLineMessage(workbook::ChartColumn column, const QString& accountKey);
inline const QString MissingBalanceSheetLineTitle = QStringLiteral("澜禾财务软件，运行提示！");

}  // namespace statements
