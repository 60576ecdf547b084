#pragma once
// What the accounting standard of an account set chooses for its statements: for every statement builder
// the template sheet it copies, the output sheet, the chart column that routes accounts to its lines, the
// cells that hold the line numbers, the rows and value columns it fills and the info cell that orders the
// amount columns; for every standard the report templates that the removal of other standards' templates
// keeps and the codes of its template workbooks. Constant lookups only: nothing here reads the workbook,
// and no builder spells a template name or a chart column of its own.

#include "workbook/chart_sheet.h"
#include "workbook/info_sheet.h"
#include "workbook/standard_code.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

namespace statements {

// The statement builders of the main panel, named after what they make (their buttons in the comments).
enum class StatementBuilder {
    SmallEnterpriseBalanceSheet,     // Command13 "小企业准则"
    BalanceSheet,                    // Command4, the standard's own format
    OldSystemBalanceSheet,           // Command9 "原制度格式"
    SmallEnterpriseIncomeStatement,  // Command14 "小企业准则"
    IncomeStatement,                 // Command6, the standard's own format
    OldSystemIncomeStatement,        // Command10 "原制度格式" (non-profit: six columns)
    IncomeStatement04,               // Command22 "利润表04"
    IncomeExpenseDetail,             // Command16 "收支明细表", never shown on the panel
    CashFlowStatement,               // Command1 "小企业准则"
    NonProfitCashFlowStatement,      // Command12 "民非格式"
};

// The chart column through which first-level accounts take the lines of a statement.
enum class StatementFamily {
    NewStandardFormat,         // V, ReportLine1
    OldSystemFormat,           // X, ReportLine2
    SmallEnterpriseTaxFormat,  // Z, ReportLine3
    IncomeStatement04Format,   // AB, ReportLine4
};

workbook::ChartColumn familyColumn(StatementFamily family);
// The column's header as the chart carries it ("归属报表项目3").
QStringView familyColumnTitle(StatementFamily family);

// A block of one column of a template: the line numbers of a statement's left or right half.
struct ColumnCells {
    int column = 0;
    int firstRow = 0;
    int lastRow = 0;
    // Whether these cells take the number format "0_ " where the statement formats its line numbers.
    bool formatted = true;
};

// Where each amount of a statement row goes; 0 for a column the statement does not have.
struct ValueColumns {
    // Income and cash-flow statements, left half of the income-and-expense detail.
    int period = 0;
    int year = 0;
    int priorYear = 0;
    // The right half of the income-and-expense detail, whose line number stands in F.
    int rightPeriod = 0;
    int rightYear = 0;
    // Balance sheets: left half (line number in B) and right half (in F).
    int openingLeft = 0;
    int closingLeft = 0;
    int openingRight = 0;
    int closingRight = 0;
};

struct StatementChoice {
    StatementBuilder builder;
    QStringView outputSheet;    // "利润表"
    QStringView templateSheet;  // "利润表模板03"
    // Empty for the cash-flow statements, whose lines are the cash-flow items of voucher column Q.
    std::optional<StatementFamily> family;
    // The left and, for two-sided sheets, the right column of line numbers.
    std::vector<ColumnCells> lineNumberCells;
    // Whether the line numbers get the number format "0_ " right after the copy.
    bool formatLineNumbers = false;
    // The rows the builder fills (the line number is looked up in every one of them).
    int firstRow = 0;
    int lastRow = 0;
    // The info cell whose 1 puts the period before the year to date; the builder's value columns below
    // are the order without it.
    std::optional<workbook::InfoSetting> periodFirstFlag;
    ValueColumns columns;
};

inline constexpr QStringView LineNumberFormat = u"0_ ";

// The choice of a builder for the code of info cell C53 as binding read it: 10, 20 and 30 name their
// standards, any other value (0, empty, 40) is the small-enterprise standard.
StatementChoice statementChoice(StatementBuilder builder, int standardCode);

// The value columns with the period-first flag applied: with the flag the period goes to C and the year
// to date to D, as the builders with a flag cell order them; without it the choice stands.
ValueColumns orderedValueColumns(const StatementChoice& choice, bool periodFirst);

// The template whose presence marks a workbook new enough for the small-enterprise income statement and
// income statement 04.
inline constexpr QStringView CurrentTemplateMarker = u"利润表模板04";

// The two digits of the template workbook of a standard and file format: the code divided by ten, then 1
// for .xlsm and 2 for .xls ("01", "12").
enum class WorkbookFormat { MacroEnabled, Legacy };
QString workbookTemplateCode(workbook::StandardCode standard, WorkbookFormat format);

// The report templates that the removal of other standards' templates keeps for a code of C53; nothing
// for a code that names no standard, which keeps every report template.
std::optional<std::span<const QStringView>> keptReportTemplates(int standardCode);
// Every report template the removal may delete, for the codes that keep them all.
std::span<const QStringView> allReportTemplates();

}  // namespace statements
