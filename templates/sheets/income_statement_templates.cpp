/*
 * Builds the templates of the income statements and their non-profit, government and village
 * counterparts. The line rows come from the layouts in statement_lines.h, looked up by the
 * template sheet's name, while titles, form codes, amount columns and total formulas are given
 * here. All writers but writeIncomeStatementTemplate11 go through writeSingleColumnForm; that one
 * has two heading rows and splits each period into classes, but shares writeLines. On both paths
 * writeLines must run before the formulas, because it returns the sheet row of each line number.
 */
#include "templates/data/statement_lines.h"
#include "templates/sheets/statement_template_parts.h"
#include "templates/sheets/statement_templates.h"

#include <span>

namespace templates {
namespace {

using namespace statement_parts;
using workbook::StandardCode;

constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;
constexpr int D = 4;
constexpr int E = 5;
constexpr int F = 6;
constexpr int G = 7;
constexpr int H = 8;

// A total line and the lines it adds or subtracts, in the statement's own sign convention: income lines
// hold net credits and expense lines net debits, so expenses are subtracted.
struct TotalLine {
    int line;
    // A breakdown line is part of another line, so naming both in one list would count its amount
    // twice.
    QStringView terms;
};

// A heading row of its own, without a line number, before the given line.
struct SectionHeading {
    // Matched by equality with the layout's line numbers, so a heading whose number does not occur
    // there is not written.
    int beforeLine;
    QStringView text;
};

struct SingleColumnForm {
    QStringView templateSheet;  // whose lines statement_lines.h holds
    QString title;
    QString formCode;
    int periodColumn;                  // where the builder writes the period line
    std::vector<QString> valueTitles;  // C4, D4, (E4)
    std::span<const TotalLine> totals;
    std::span<const SectionHeading> headings = {};
};

constexpr TotalLine kTotals01[] = {{11, u"+1-2-3-4-5-6-7+8+9"}, {15, u"+11+12-13"}, {17, u"+15-16"}};
constexpr TotalLine kTotals02[] = {
    {4, u"+1-2-3"}, {9, u"+4+5-6-7-8"}, {14, u"+9+10+11+12-13"}, {16, u"+14-15"}};
constexpr TotalLine kTotals03[] = {{21, u"+1-2-3-11-14-18+20"}, {30, u"+21+22-24"}, {32, u"+30-31"}};
constexpr TotalLine kTotals04[] = {
    {17, u"+1-2-3-4-5-6-7+10+11+13-14-15+16"}, {20, u"+17+18-19"}, {22, u"+20-21"}};
// The total column of the statement of activities: the release from restriction moves net assets between
// the two classes and leaves their total unchanged.
constexpr TotalLine kTotals10[] = {{11, u"+1+2+3+4+5+6+9"}, {35, u"+12+21+24+28"}, {45, u"+11-35"}};
constexpr TotalLine kTotals20[] = {
    {1, u"+2+4+5+6+7+8+9+10+11+12+13"}, {14, u"+15+16+17+18+19+20+21+22"}, {23, u"+1-14"}};
constexpr TotalLine kTotals30[] = {{6, u"+1+2+3-4-5"}, {11, u"+6+7+8+9-10"}};

constexpr SectionHeading kActivityHeadings[] = {{1, u"一、收    入"}, {12, u"二、费    用"}};

// Breakdown lines stand indented under the line they are part of.
QString lineLabel(const StatementLine& line) {
    if (line.kind == LineKind::Breakdown)
        return QStringLiteral("　　") + line.label.toString();
    return line.label.toString();
}

// Writes the line rows from firstRow and returns the row of each line number.
std::map<int, int> writeLines(spreadsheet::Worksheet& sheet, QStringView templateSheet, int firstRow,
                              std::span<const SectionHeading> headings, int& lastRow) {
    const StatementLayout* layout = findStatementLayout(templateSheet);
    std::map<int, int> rowOfLine;
    int row = firstRow;
    for (const StatementLine& line : layout->lines) {
        for (const SectionHeading& heading : headings) {
            if (heading.beforeLine == line.number)
                writeLineRow(sheet, row++, A, heading.text.toString(), B, 0);
        }
        writeLineRow(sheet, row, A, lineLabel(line), B, line.number);
        rowOfLine[line.number] = row++;
    }
    lastRow = row - 1;
    return rowOfLine;
}

void writeSingleColumnForm(spreadsheet::Worksheet& sheet, const SingleColumnForm& form) {
    constexpr int firstRow = HeadingRow + 1;
    // Amount columns start at C, so two titles end the form at D (2 + 2 = 4) and three at E (2 + 3
    // = 5).
    const int lastColumn = B + static_cast<int>(form.valueTitles.size());
    writeTitleBlock(sheet, {form.title, form.formCode, lastColumn, form.periodColumn});
    std::vector<Heading> headings = {{HeadingRow, A, HeadingRow, A, QStringLiteral("项      目")},
                                     {HeadingRow, B, HeadingRow, B, QStringLiteral("行次")}};
    for (int i = 0; i < static_cast<int>(form.valueTitles.size()); ++i)
        headings.push_back(
            {HeadingRow, C + i, HeadingRow, C + i, form.valueTitles[static_cast<std::size_t>(i)]});
    writeHeadings(sheet, headings, HeadingRow, lastColumn);

    int lastRow = firstRow;
    const std::map<int, int> rowOfLine =
        writeLines(sheet, form.templateSheet, firstRow, form.headings, lastRow);
    formatLineRows(sheet, firstRow, lastRow, lastColumn, {A}, {B});
    // One list of terms serves all amount columns, since totalFormula is given the column; at()
    // throws std::out_of_range when a total's line is absent from the layout.
    for (const TotalLine& total : form.totals) {
        for (int column = C; column <= lastColumn; ++column)
            sheet.cell(rowOfLine.at(total.line), column)
                .setFormula(totalFormula(column, total.terms, rowOfLine));
    }
    setColumnWidths(sheet, {{A, 46}, {B, 6}, {C, 17}, {D, 17}, {E, 17}});
    setStatementPrintLayout(sheet, lastRow, lastColumn, HeadingRow);
}

}  // namespace

// The StandardCode argument has no influence on the sheet; the same holds for the other writers
// below.
void writeIncomeStatementTemplate01(spreadsheet::Worksheet& sheet, StandardCode) {
    writeSingleColumnForm(sheet, {u"利润表模板01",
                                  QStringLiteral("利  润  表"),
                                  QStringLiteral("会企02表"),
                                  B,
                                  {QStringLiteral("本月数"), QStringLiteral("本年累计数")},
                                  kTotals01});
}

void writeIncomeStatementTemplate02(spreadsheet::Worksheet& sheet, StandardCode) {
    writeSingleColumnForm(sheet, {u"利润表模板02",
                                  QStringLiteral("利  润  表"),
                                  QStringLiteral("会企02表"),
                                  A,
                                  {QStringLiteral("本月数"), QStringLiteral("本年累计数")},
                                  kTotals02});
}

void writeIncomeStatementTemplate03(spreadsheet::Worksheet& sheet, StandardCode) {
    // The tax form prints the year to date first; the account set may ask for the month first (C55).
    writeSingleColumnForm(sheet, {u"利润表模板03",
                                  QStringLiteral("利  润  表"),
                                  QStringLiteral("会小企02表"),
                                  A,
                                  {QStringLiteral("本年累计金额"), QStringLiteral("本月金额"),
                                   QStringLiteral("上年同期累计金额")},
                                  kTotals03});
}

void writeIncomeStatementTemplate04(spreadsheet::Worksheet& sheet, StandardCode) {
    writeSingleColumnForm(sheet, {u"利润表模板04",
                                  QStringLiteral("利  润  表"),
                                  QStringLiteral("会企02表"),
                                  A,
                                  {QStringLiteral("本月金额"), QStringLiteral("本年累计金额"),
                                   QStringLiteral("上年同期累计金额")},
                                  kTotals04});
}

// Amounts here come as one total per period; writeIncomeStatementTemplate11 writes the same
// statement split by restriction, with the same section headings.
void writeIncomeStatementTemplate10(spreadsheet::Worksheet& sheet, StandardCode) {
    writeSingleColumnForm(sheet, {u"利润表模板10",
                                  QStringLiteral("业 务 活 动 表"),
                                  QStringLiteral("会民非02表"),
                                  B,
                                  {QStringLiteral("本月数"), QStringLiteral("本年累计数")},
                                  kTotals10,
                                  kActivityHeadings});
}

void writeIncomeStatementTemplate20(spreadsheet::Worksheet& sheet, StandardCode) {
    writeSingleColumnForm(sheet, {u"利润表模板20",
                                  QStringLiteral("收 入 费 用 表"),
                                  QStringLiteral("会政财02表"),
                                  B,
                                  {QStringLiteral("本月数"), QStringLiteral("本年累计数")},
                                  kTotals20});
}

void writeIncomeStatementTemplate30(spreadsheet::Worksheet& sheet, StandardCode) {
    // The village form is annual; its builder leaves the column titles as they stand.
    writeSingleColumnForm(sheet, {u"利润表模板30",
                                  QStringLiteral("收益及收益分配表"),
                                  QStringLiteral("村会02表"),
                                  B,
                                  {QStringLiteral("本期数"), QStringLiteral("本年累计数")},
                                  kTotals30});
}

void writeIncomeStatementTemplate11(spreadsheet::Worksheet& sheet, StandardCode) {
    // Rows 4 and 5 head the columns: the period and the year, each split into unrestricted, restricted and
    // total; the lines begin in row 6.
    constexpr int splitRow = HeadingRow + 1;
    constexpr int firstRow = splitRow + 1;
    constexpr int lastColumn = H;
    writeTitleBlock(sheet, {QStringLiteral("业 务 活 动 表"), QStringLiteral("会民非02表"), lastColumn, C});
    // Each entry gives first row, first column, last row and last column: the item and number
    // titles reach down over rows 4 and 5, while each period title spans its three columns in row
    // 4.
    writeHeadings(sheet,
                  {{HeadingRow, A, splitRow, A, QStringLiteral("项      目")},
                   {HeadingRow, B, splitRow, B, QStringLiteral("行次")},
                   {HeadingRow, C, HeadingRow, E, QStringLiteral("本  月  数")},
                   {HeadingRow, F, HeadingRow, H, QStringLiteral("本 年 累 计 数")},
                   {splitRow, C, splitRow, C, QStringLiteral("非限定性")},
                   {splitRow, D, splitRow, D, QStringLiteral("限定性")},
                   {splitRow, E, splitRow, E, QStringLiteral("合计")},
                   {splitRow, F, splitRow, F, QStringLiteral("非限定性")},
                   {splitRow, G, splitRow, G, QStringLiteral("限定性")},
                   {splitRow, H, splitRow, H, QStringLiteral("合计")}},
                  splitRow, lastColumn);

    int lastRow = firstRow;
    const std::map<int, int> rowOfLine =
        writeLines(sheet, u"利润表模板11", firstRow, kActivityHeadings, lastRow);
    formatLineRows(sheet, firstRow, lastRow, lastColumn, {A}, {B});
    // The release from restriction adds to the unrestricted class what it takes from the restricted one.
    const TotalLine unrestricted[] = {{11, u"+1+2+3+4+5+6+9"}, {35, u"+12+21+24+28"}, {45, u"+11-35+40"}};
    const TotalLine restricted[] = {{11, u"+1+2+3+4+5+6+9"}, {35, u"+12+21+24+28"}, {45, u"+11-35-40"}};
    // Every numbered line, totals included, is added across, for instance E7 as C7+D7; that is why
    // the two loops below fill only C, F, D and G.
    for (const auto& [line, row] : rowOfLine) {
        sheet.cell(row, E).setFormula(QStringLiteral("=C%1+D%1").arg(row));
        sheet.cell(row, H).setFormula(QStringLiteral("=F%1+G%1").arg(row));
    }
    for (const TotalLine& total : unrestricted) {
        for (const int column : {C, F})
            sheet.cell(rowOfLine.at(total.line), column)
                .setFormula(totalFormula(column, total.terms, rowOfLine));
    }
    for (const TotalLine& total : restricted) {
        for (const int column : {D, G})
            sheet.cell(rowOfLine.at(total.line), column)
                .setFormula(totalFormula(column, total.terms, rowOfLine));
    }
    setColumnWidths(sheet, {{A, 40}, {B, 6}, {C, 14}, {D, 14}, {E, 14}, {F, 14}, {G, 14}, {H, 14}});
    // splitRow rather than HeadingRow is passed, as the column titles of this form end one row
    // lower.
    setStatementPrintLayout(sheet, lastRow, lastColumn, splitRow);
    // The orientation is changed last, on the layout that setStatementPrintLayout has just left,
    // so its other settings remain.
    spreadsheet::PageLayout layout = sheet.pageSetup().layout();
    layout.orientation = spreadsheet::PageOrientation::Landscape;
    sheet.pageSetup().setLayout(layout);
}

}  // namespace templates
