/*
 * Draws the blank balance sheets of six templates with one routine that is driven by tables. Each
 * form names its statement layout, the headings to insert and the totals with their terms. The
 * routine splits the layout's lines into a left and a right half, writes both so that their last
 * rows meet, and notes the row each line number landed in. Only then can the totals become
 * formulas, because their terms are line numbers and not rows.
 */
#include "templates/sheets/balance_sheet_templates.h"

#include "templates/data/statement_lines.h"
#include "templates/sheets/statement_template_parts.h"

#include <algorithm>
#include <array>
#include <span>

namespace templates {
namespace {

using namespace statement_parts;
using workbook::StandardCode;

// Column numbers count from 1, as the cell calls expect them. The left half uses A to D and the
// right half E to H, each as label, line number and two amounts.
constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;
constexpr int D = 4;
constexpr int E = 5;
constexpr int F = 6;
constexpr int G = 7;
constexpr int H = 8;
constexpr int FirstLineRow = HeadingRow + 1;

// A total line and the lines it adds or subtracts, as the sheet shows them: assets and contra lines
// positive (accumulated depreciation is subtracted), claims positive for credit balances.
struct TotalLine {
    int line;
    // Signed line numbers such as "+17-18". The terms are looked up among the rows of the total's
    // own half, so they can name only lines of that half.
    QStringView terms;
};

// A heading row without a line number, before the given line of its half.
struct SectionHeading {
    // Compared with the line numbers of one half only; a heading placed in the table of the wrong
    // side would not be printed.
    int beforeLine;
    QStringView text;
};

// The spans point at the constant tables below, which live as long as the program. templateSheet
// is the name the layout is looked up by.
struct BalanceSheetForm {
    QStringView templateSheet;
    QString formCode;
    // C4/D4 and G4/H4: the opening-first forms print 年初 before 期末.
    bool closingFirst;
    std::span<const SectionHeading> leftHeadings;
    std::span<const SectionHeading> rightHeadings;
    std::span<const TotalLine> totals;
};

// Breakdown lines are indented by two full-width spaces, which line up with the Chinese text.
QString lineLabel(const StatementLine& line) {
    if (line.kind == LineKind::Breakdown)
        return QStringLiteral("　　") + line.label.toString();
    return line.label.toString();
}

struct HalfRow {
    QString label;
    int line = 0;  // 0 for a heading
};

// Keeps the order of the layout, so the layout has to list the grand total as the last line of
// each side: writeHalf treats the last row as that total.
std::vector<HalfRow> halfRows(const StatementLayout& layout, StatementSide side,
                              std::span<const SectionHeading> headings) {
    std::vector<HalfRow> rows;
    for (const StatementLine& line : layout.lines) {
        if (line.side != side)
            continue;
        for (const SectionHeading& heading : headings) {
            if (heading.beforeLine == line.number)
                rows.push_back({heading.text.toString(), 0});
        }
        rows.push_back({lineLabel(line), line.number});
    }
    return rows;
}

// Writes one half from the first line row; its last row (the grand total) goes to lastRow, with blank rows
// before it where the half is shorter than the other. Returns the row of each line number.
void writeHalf(spreadsheet::Worksheet& sheet, const std::vector<HalfRow>& rows, int labelColumn, int lastRow,
               std::map<int, int>& rowOfLine) {
    int row = FirstLineRow;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool grandTotal = i + 1 == rows.size();
        // With halves of 33 and 30 rows, the shorter one writes 29 rows from the top, leaves three
        // blank and puts its total beside the other's in the 33rd. The counter does not advance
        // for the total.
        const int at = grandTotal ? lastRow : row++;
        writeLineRow(sheet, at, labelColumn, rows[i].label, labelColumn + 1, rows[i].line);
        // Headings carry 0 and stay out of the map, so that no formula can refer to them.
        if (rows[i].line != 0)
            rowOfLine[rows[i].line] = at;
    }
}

void writeBalanceSheetForm(spreadsheet::Worksheet& sheet, const BalanceSheetForm& form) {
    constexpr int lastColumn = H;
    writeTitleBlock(sheet, {QStringLiteral("资 产 负 债 表"), form.formCode, lastColumn, D});
    // The builders write the taxpayer line into A2 and the date into D3.
    sheet.cell(PeriodRow, D).clearContents();
    sheet.cell(UnitRow, D).setValue(QStringLiteral("        年    月    日"));
    // The same pair of captions is used in both halves, so C matches G and D matches H whichever
    // balance comes first.
    const QString first = form.closingFirst ? QStringLiteral("期末余额") : QStringLiteral("年初余额");
    const QString second = form.closingFirst ? QStringLiteral("年初余额") : QStringLiteral("期末余额");
    writeHeadings(sheet,
                  {{HeadingRow, A, HeadingRow, A, QStringLiteral("资        产")},
                   {HeadingRow, B, HeadingRow, B, QStringLiteral("行次")},
                   {HeadingRow, C, HeadingRow, C, first},
                   {HeadingRow, D, HeadingRow, D, second},
                   {HeadingRow, E, HeadingRow, E, QStringLiteral("负债和所有者权益")},
                   {HeadingRow, F, HeadingRow, F, QStringLiteral("行次")},
                   {HeadingRow, G, HeadingRow, G, first},
                   {HeadingRow, H, HeadingRow, H, second}},
                  HeadingRow, lastColumn);

    const StatementLayout* layout = findStatementLayout(form.templateSheet);
    const std::vector<HalfRow> left = halfRows(*layout, StatementSide::Left, form.leftHeadings);
    const std::vector<HalfRow> right = halfRows(*layout, StatementSide::Right, form.rightHeadings);
    // The longer half sets the height, counting its headings; both halves are then written against
    // this shared last row.
    const int lastRow = FirstLineRow + static_cast<int>(std::max(left.size(), right.size())) - 1;
    std::map<int, int> leftRows;
    std::map<int, int> rightRows;
    writeHalf(sheet, left, A, lastRow, leftRows);
    writeHalf(sheet, right, E, lastRow, rightRows);

    for (const TotalLine& total : form.totals) {
        // A total not found on the left is taken to be on the right. A number that is in neither
        // half makes rows.at throw std::out_of_range.
        const bool onLeft = leftRows.contains(total.line);
        const std::map<int, int>& rows = onLeft ? leftRows : rightRows;
        const std::array<int, 2> columns = onLeft ? std::array<int, 2>{C, D} : std::array<int, 2>{G, H};
        for (const int column : columns)
            sheet.cell(rows.at(total.line), column).setFormula(totalFormula(column, total.terms, rows));
    }
    formatLineRows(sheet, FirstLineRow, lastRow, lastColumn, {A, E}, {B, F});
    setColumnWidths(sheet, {{A, 30}, {B, 6}, {C, 15}, {D, 15}, {E, 30}, {F, 6}, {G, 15}, {H, 15}});
    setStatementPrintLayout(sheet, lastRow, lastColumn, HeadingRow);
    // Read back after setStatementPrintLayout so that its other settings are kept and only the
    // orientation changes.
    spreadsheet::PageLayout page = sheet.pageSetup().layout();
    page.orientation = spreadsheet::PageOrientation::Landscape;
    sheet.pageSetup().setLayout(page);
}

constexpr SectionHeading kCurrentAssets = {1, u"流动资产："};

// The number is the line the heading stands above, so renumbering a layout means changing these
// tables and the totals with it.
constexpr SectionHeading kLeft01[] = {kCurrentAssets, {13, u"非流动资产："}};
constexpr SectionHeading kRight01[] = {
    {32, u"流动负债："}, {45, u"非流动负债："}, {54, u"所有者权益（或股东权益）："}};
// Totals build on totals: 31 adds 12 and 30, and 60 adds 53 and 59. A new line therefore goes into
// its nearest subtotal only; adding it higher up as well would count it twice.
constexpr TotalLine kTotals01[] = {
    {12, u"+1+2+3+4+5+6+7+8+9+10+11"},
    {30, u"+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29"},
    {31, u"+12+30"},
    {44, u"+32+33+34+35+36+37+38+39+40+41+42+43"},
    {52, u"+45+46+47+48+49+50+51"},
    {53, u"+44+52"},
    // Treasury shares hold a debit balance, which the sheet already shows negative.
    {59, u"+54+55+56+57+58"},
    {60, u"+53+59"},
};

constexpr SectionHeading kLeft02[] = {
    kCurrentAssets, {14, u"长期投资："}, {17, u"固定资产："}, {24, u"无形资产及其他资产："}};
constexpr SectionHeading kRight02[] = {{29, u"流动负债："}, {42, u"长期负债："}, {47, u"所有者权益："}};
constexpr TotalLine kTotals02[] = {
    {13, u"+1+2+3+4+5+6+7+8+9+10+11+12"},
    {16, u"+14+15"},
    {19, u"+17-18"},
    {23, u"+19+20+21+22"},
    {27, u"+24+25+26"},
    {28, u"+13+16+23+27"},
    {41, u"+29+30+31+32+33+34+35+36+37+38+39+40"},
    {45, u"+42+43+44"},
    {46, u"+41+45"},
    {51, u"+47+48+49+50"},
    {52, u"+46+51"},
};

constexpr SectionHeading kLeft03[] = {kCurrentAssets, {16, u"非流动资产："}};
constexpr SectionHeading kRight03[] = {
    {31, u"流动负债："}, {42, u"非流动负债："}, {48, u"所有者权益（或股东权益）："}};
// Lines 10 to 13 are parts of the inventory line 9 and stay out of the current assets.
constexpr TotalLine kTotals03[] = {
    {15, u"+1+2+3+4+5+6+7+8+9+14"},
    {20, u"+18-19"},
    {29, u"+16+17+20+21+22+23+24+25+26+27+28"},
    {30, u"+15+29"},
    {41, u"+31+32+33+34+35+36+37+38+39+40"},
    {46, u"+42+43+44+45"},
    {47, u"+41+46"},
    {52, u"+48+49+50+51"},
    {53, u"+47+52"},
};

// The numbering of this form has gaps, so a heading's number has to be a line that really occurs
// and not just the next one after a subtotal.
constexpr SectionHeading kLeft10[] = {
    kCurrentAssets, {21, u"长期投资："}, {31, u"固定资产："}, {41, u"无形资产："}, {51, u"受托代理资产："}};
constexpr SectionHeading kRight10[] = {
    {61, u"流动负债："}, {81, u"长期负债："}, {91, u"受托代理负债："}, {101, u"净资产："}};
constexpr TotalLine kTotals10[] = {
    {20, u"+1+2+3+4+8+9+15+18"}, {30, u"+21+24"},          {33, u"+31-32"},
    {40, u"+33+34+35+38"},       {60, u"+20+30+40+41+51"}, {80, u"+61+62+63+65+66+71+72+74+78"},
    {90, u"+81+84+88"},          {100, u"+80+90+91"},      {110, u"+101+105"},
    {120, u"+100+110"},
};

constexpr SectionHeading kLeft20[] = {kCurrentAssets, {15, u"非流动资产："}};
constexpr SectionHeading kRight20[] = {{38, u"流动负债："}, {53, u"非流动负债："}, {60, u"净资产："}};
constexpr TotalLine kTotals20[] = {
    {14, u"+1+2+3+4+5+6+7+8+9+10+11+12+13"},
    {19, u"+17-18"},
    {26, u"+24-25"},
    {31, u"+29-30"},
    {35, u"+15+16+19+20+21+22+23+26+27+28+31+32+33+34"},
    {37, u"+14+35+36"},
    {52, u"+38+39+40+41+42+43+44+45+46+47+48+49+50+51"},
    {57, u"+53+54+55+56"},
    {59, u"+52+57+58"},
    {65, u"+60+61+62+63+64"},
    {66, u"+59+65"},
};

constexpr SectionHeading kLeft30[] = {kCurrentAssets, {6, u"农业资产："}, {9, u"长期资产："}};
constexpr SectionHeading kRight30[] = {{18, u"流动负债："}, {23, u"长期负债："}, {28, u"所有者权益："}};
constexpr TotalLine kTotals30[] = {
    {5, u"+1+2+3+4"},      {8, u"+6+7"},       {12, u"+10-11"}, {15, u"+12+13+14"}, {17, u"+5+8+9+15+16"},
    {22, u"+18+19+20+21"}, {26, u"+23+24+25"}, {27, u"+22+26"}, {31, u"+28+29+30"}, {32, u"+27+31"},
};

}  // namespace

// The standard code is not used here or in the writers below: each function stands for one fixed
// form.
void writeBalanceSheetTemplate01(spreadsheet::Worksheet& sheet, StandardCode) {
    writeBalanceSheetForm(
        sheet, {u"资产负债表模板01", QStringLiteral("会企01表"), false, kLeft01, kRight01, kTotals01});
}

// Prints the same form code as template 01 but has its own layout, headings and totals.
void writeBalanceSheetTemplate02(spreadsheet::Worksheet& sheet, StandardCode) {
    writeBalanceSheetForm(
        sheet, {u"资产负债表模板02", QStringLiteral("会企01表"), false, kLeft02, kRight02, kTotals02});
}

void writeBalanceSheetTemplate03(spreadsheet::Worksheet& sheet, StandardCode) {
    // The tax form prints the closing balance first.
    writeBalanceSheetForm(
        sheet, {u"资产负债表模板03", QStringLiteral("会小企01表"), true, kLeft03, kRight03, kTotals03});
}

void writeBalanceSheetTemplate10(spreadsheet::Worksheet& sheet, StandardCode) {
    writeBalanceSheetForm(
        sheet, {u"资产负债表模板10", QStringLiteral("会民非01表"), false, kLeft10, kRight10, kTotals10});
}

// Like template 03 this form shows the closing balance in the first amount column.
void writeBalanceSheetTemplate20(spreadsheet::Worksheet& sheet, StandardCode) {
    writeBalanceSheetForm(
        sheet, {u"资产负债表模板20", QStringLiteral("会政财01表"), true, kLeft20, kRight20, kTotals20});
}

void writeBalanceSheetTemplate30(spreadsheet::Worksheet& sheet, StandardCode) {
    writeBalanceSheetForm(
        sheet, {u"资产负债表模板30", QStringLiteral("村会01表"), false, kLeft30, kRight30, kTotals30});
}

}  // namespace templates
