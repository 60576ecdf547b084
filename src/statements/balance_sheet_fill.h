#pragma once
// Where the lines of a balance sheet go on its template: each form's rows, value columns and total rows,
// the cell writes that put every present line beside its line number, the header texts and the totals
// check. Plain values in and out; the sheet writer reads the template rows and carries the writes out.

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_value.h"
#include "session/report_period.h"
#include "statements/balance_sheet.h"
#include "statements/income_accounts.h"
#include "statements/statement_catalogue.h"
#include "workbook/data_error.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace statements {

struct BalanceSheetForm {
    StatementBuilder builder = StatementBuilder::SmallEnterpriseBalanceSheet;
    QString templateSheet;
    int firstRow = 5;
    int lastRow = 36;
    ValueColumns columns;  // openingLeft, closingLeft, openingRight, closingRight
    // Item words that make a row a total row on each side; its cells keep the template's formulas.
    QStringList leftTotalWords;
    QStringList rightTotalWords;
    // Value cells of numbered rows are emptied before the fill, so a line no account reaches shows nothing.
    bool clearsValueCells = false;
    // The row of the two grand totals the small-enterprise form compares; 0 for the forms without the check.
    int totalsRow = 0;
    // The small-enterprise form's header: the taxpayer line and " 编制单位： " with its leading blank.
    bool taxFormHeader = false;
};

BalanceSheetForm balanceSheetForm(StatementBuilder builder, int currentStandard);

// One row of the template copy, rows firstRow to lastRow: items and line numbers of both halves, and
// whether a value cell of either half holds a formula.
struct BalanceSheetTemplateRow {
    int row = 0;
    spreadsheet::CellValue leftItem;
    spreadsheet::CellValue leftLine;
    spreadsheet::CellValue rightItem;
    spreadsheet::CellValue rightLine;
    bool leftFormula = false;
    bool rightFormula = false;
};

// A value cell to write; nothing clears it.
struct BalanceSheetCellWrite {
    int row = 0;
    int column = 0;
    std::optional<numeric::Decimal> amount;

    friend bool operator==(const BalanceSheetCellWrite&, const BalanceSheetCellWrite&) = default;
};

// The writes of the fill in row order. A line the chart names that the template does not carry, or that
// falls on a total row, stops the fill with a message naming the chart cell: its amounts would otherwise
// vanish or overwrite the total's formula.
workbook::DataResult<std::vector<BalanceSheetCellWrite>> planBalanceSheetFill(
    const BalanceSheetForm& form, const std::vector<BalanceSheetTemplateRow>& rows,
    const BalanceSheetComputation& computation);

struct BalanceSheetHeaderCell {
    QString cell;  // "A3"
    QString text;
};

struct BalanceSheetHeader {
    std::vector<BalanceSheetHeaderCell> cells;
    // A2:E2 lose word wrap so the taxpayer line stays on one line.
    bool unwrapTaxpayerLine = false;
    QString selectedCell = QStringLiteral("J3");
};

BalanceSheetHeader balanceSheetHeader(const BalanceSheetForm& form, const lanhe::ReportPeriod& period,
                                      const QString& unitName, const QString& taxpayerId);

// Eight blanks, then "2024 年 2 月 29 日": the last day of the report's end month.
QString balanceSheetDateLine(int year, int month);

// Whether the grand totals of assets and of liabilities and equity agree, closing with closing and opening
// with opening, each rounded to the cent. A cell that holds no number (an error value, a text) does not.
bool balanceSheetTotalsAgree(const spreadsheet::CellValue& assetsClosing,
                             const spreadsheet::CellValue& claimsClosing,
                             const spreadsheet::CellValue& assetsOpening,
                             const spreadsheet::CellValue& claimsOpening);

// The question after unbalanced totals (Yes and No, No the default).
QString unbalancedBalanceSheetQuestion();
inline const QString UnbalancedBalanceSheetTitle = QStringLiteral("      警告提示：");

}  // namespace statements
