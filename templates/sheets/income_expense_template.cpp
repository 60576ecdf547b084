/*
 * Writes the village collective's income and expense detail sheet: income lines on the left half,
 * expense lines on the right, a common total row beneath both and a result row under the income
 * half. The two arrays decide the geometry, since the longer one fixes how many line rows there
 * are, and the total and result rows follow from that count. Amount cells of the lines are left
 * blank; only the totals and the result get formulas.
 */
#include "templates/sheets/statement_template_parts.h"
#include "templates/sheets/statement_templates.h"

#include <algorithm>
#include <array>

namespace templates {
namespace {

using namespace statement_parts;

constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;
constexpr int D = 4;
constexpr int E = 5;
constexpr int F = 6;
constexpr int G = 7;
constexpr int H = 8;

struct DetailLine {
    int line;  // the village chart's line in column V
    QStringView label;
};

// Income on the left half, expense on the right, with the line numbers of the village statement of income.
constexpr std::array<DetailLine, 6> kIncome = {{
    {1, u"经营收入"},
    {2, u"发包及上交收入"},
    {3, u"投资收益"},
    {7, u"农业税附加返还收入"},
    {8, u"补助收入"},
    {9, u"其他收入"},
}};
constexpr std::array<DetailLine, 3> kExpense = {{
    {4, u"经营支出"},
    {5, u"管理费用"},
    {10, u"其他支出"},
}};

// arg() fills both %1 markers at once, so one letter serves both ends: column 3 with rows 5 and 10
// gives =SUM(C5:C10).
QString sumFormula(int column, int firstRow, int lastRow) {
    const QString letters = spreadsheet::columnLetters(column);
    return QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(firstRow).arg(lastRow);
}

}  // namespace

void writeIncomeExpenseDetailTemplate30(spreadsheet::Worksheet& sheet, workbook::StandardCode) {
    constexpr int firstRow = HeadingRow + 1;
    constexpr int lastColumn = H;
    // The longer half sets the depth: six income lines against three expense lines fill rows 5 to
    // 10, which puts the totals in row 11 and the result in row 12.
    const int lineRows = static_cast<int>(std::max(kIncome.size(), kExpense.size()));
    const int lastLineRow = firstRow + lineRows - 1;
    const int totalRow = lastLineRow + 1;
    const int resultRow = totalRow + 1;

    writeTitleBlock(sheet, {QStringLiteral("收 支 明 细 表"), QStringLiteral("村会02表附表"), lastColumn, A});
    writeHeadings(sheet,
                  {{HeadingRow, A, HeadingRow, A, QStringLiteral("收入项目")},
                   {HeadingRow, B, HeadingRow, B, QStringLiteral("行次")},
                   {HeadingRow, C, HeadingRow, C, QStringLiteral("本月数")},
                   {HeadingRow, D, HeadingRow, D, QStringLiteral("本年累计数")},
                   {HeadingRow, E, HeadingRow, E, QStringLiteral("支出项目")},
                   {HeadingRow, F, HeadingRow, F, QStringLiteral("行次")},
                   {HeadingRow, G, HeadingRow, G, QStringLiteral("本月数")},
                   {HeadingRow, H, HeadingRow, H, QStringLiteral("本年累计数")}},
                  HeadingRow, lastColumn);

    for (std::size_t i = 0; i < kIncome.size(); ++i)
        writeLineRow(sheet, firstRow + static_cast<int>(i), A, kIncome[i].label.toString(), B,
                     kIncome[i].line);
    for (std::size_t i = 0; i < kExpense.size(); ++i)
        writeLineRow(sheet, firstRow + static_cast<int>(i), E, kExpense[i].label.toString(), F,
                     kExpense[i].line);
    sheet.cell(totalRow, A).setValue(QStringLiteral("收入合计"));
    sheet.cell(totalRow, E).setValue(QStringLiteral("支出合计"));
    // The expense half sums the same span as the income half; its unused rows 8 to 10 are blank
    // and add nothing to SUM.
    for (const int column : {C, D, G, H})
        sheet.cell(totalRow, column).setFormula(sumFormula(column, firstRow, lastLineRow));
    // The year's result: income less expense, under the income half.
    sheet.cell(resultRow, A).setValue(QStringLiteral("本年收益"));
    sheet.cell(resultRow, C).setFormula(QStringLiteral("=C%1-G%1").arg(totalRow));
    sheet.cell(resultRow, D).setFormula(QStringLiteral("=D%1-H%1").arg(totalRow));

    formatLineRows(sheet, firstRow, resultRow, lastColumn, {A, E}, {B, F});
    setColumnWidths(sheet, {{A, 24}, {B, 6}, {C, 15}, {D, 15}, {E, 24}, {F, 6}, {G, 15}, {H, 15}});
    setStatementPrintLayout(sheet, resultRow, lastColumn, HeadingRow);
    // Read back after setStatementPrintLayout, so that only the orientation changes and the rest
    // of that layout is kept.
    spreadsheet::PageLayout layout = sheet.pageSetup().layout();
    layout.orientation = spreadsheet::PageOrientation::Landscape;
    sheet.pageSetup().setLayout(layout);
}

}  // namespace templates
