/*
 * Writes the financial indicator sheet from one table that fixes each indicator's row, name,
 * explanatory formula text and number format. Writing goes from the title and caption row through
 * the heading row to the indicators, and ends with a note and the print layout. The value cells in
 * column 4 get only a format here. Formats are applied from the general to the particular, so the
 * formatting of the whole table has to precede that of the value cells.
 */
#include "templates/sheets/indicator_template.h"

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "templates/sheets/statement_template_parts.h"

#include <QStringView>

namespace templates {
namespace {

using namespace statement_parts;
using spreadsheet::FormatChange;
using spreadsheet::RangeAddress;

constexpr int LastColumn = 9;  // I
constexpr int HeadingRowOfTable = 6;
// Equals the highest row in kRows; a row added below it would miss the table formatting and the
// print layout, so the two change together.
constexpr int LastRow = 44;

// Ratio and Percent both expect the plain quotient in the cell: 0.25 shows as 25.00% under Percent
// and as 0.25 under Ratio, whereas 25 under Percent would show as 2500.00%.
enum class Shown { Section, Ratio, Percent };

// Rows are given outright instead of counted, which leaves gaps such as rows 11, 12 and 17 that
// are formatted but hold no text.
struct IndicatorRow {
    int row;
    Shown shown;
    QStringView name;
    QStringView formula;
};

// The formula column is wording for the reader, written as a plain value without an equals sign,
// so the sheet does not calculate it.
constexpr IndicatorRow kRows[] = {
    {7, Shown::Section, u"一、偿债能力指标", u""},
    {8, Shown::Ratio, u"流动比率", u"流动资产合计 / 流动负债合计"},
    {9, Shown::Ratio, u"速动比率", u"（流动资产 - 预付账款 - 存货）/ 流动负债合计"},
    {10, Shown::Ratio, u"现金流动负债比率", u"经营活动现金流量净额 / 流动负债合计"},
    {13, Shown::Percent, u"资产负债率", u"负债合计 / 资产总计"},
    {14, Shown::Percent, u"产权比率", u"负债合计 / 所有者权益合计"},
    {15, Shown::Percent, u"有形净值债务率", u"负债合计 /（所有者权益 - 无形资产）"},
    {16, Shown::Ratio, u"已获利息倍数", u"（利润总额 + 利息费用）/ 利息费用"},
    {18, Shown::Section, u"二、营运能力指标", u""},
    {19, Shown::Ratio, u"应收账款周转率（次）", u"营业收入 / 平均应收账款"},
    {20, Shown::Ratio, u"应收账款周转天数（天）", u"360 / 应收账款周转率"},
    {21, Shown::Ratio, u"存货周转率（次）", u"营业收入 / 平均存货"},
    {22, Shown::Ratio, u"存货周转天数（天）", u"360 / 存货周转率"},
    {23, Shown::Ratio, u"总资产周转率（次）", u"营业收入 / 平均资产总额"},
    {24, Shown::Ratio, u"固定资产周转率（次）", u"营业收入 / 平均固定资产账面价值"},
    {27, Shown::Section, u"三、盈利能力指标", u""},
    {28, Shown::Percent, u"销售毛利率", u"（营业收入 - 营业成本）/ 营业收入"},
    {29, Shown::Percent, u"主营业务利润率", u"（营业收入 - 营业成本 - 税金及附加）/ 营业收入"},
    {30, Shown::Percent, u"总资产净利率", u"净利润 / 平均资产总额"},
    {31, Shown::Percent, u"净资产收益率", u"净利润 / 平均所有者权益"},
    {32, Shown::Ratio, u"资本保值增值率", u"期末所有者权益 / 年初所有者权益"},
    {38, Shown::Section, u"四、发展能力指标", u""},
    {39, Shown::Percent, u"营业收入增长率", u"本年营业收入 / 上年营业收入 - 1"},
    {40, Shown::Percent, u"资本积累率", u"期末所有者权益 / 年初所有者权益 - 1"},
    {41, Shown::Percent, u"总资产增长率", u"期末资产总计 / 年初资产总计 - 1"},
    {42, Shown::Percent, u"固定资产成新率", u"平均固定资产账面价值 / 平均固定资产原价"},
    {43, Shown::Percent, u"三年利润平均增长率", u"（本年利润总额 / 三年前利润总额）^(1/3) - 1"},
    {44, Shown::Percent, u"三年资本平均增长率", u"（期末所有者权益 / 三年前所有者权益）^(1/3) - 1"},
};

}  // namespace

void writeIndicatorTemplate(spreadsheet::Worksheet& sheet, workbook::StandardCode) {
    sheet.cell(1, 1).setValue(QStringLiteral("财务指标分析表"));
    sheet.formatting().merge(RangeAddress{1, 1, 1, LastColumn});
    FormatChange title;
    title.fontName = QStringLiteral("宋体");
    title.fontSize = 18;
    title.bold = true;
    title.horizontal = spreadsheet::HorizontalAlignment::Center;
    sheet.formatting().applyFormat(RangeAddress{1, 1, 1, LastColumn}, title);
    sheet.structure().setRowHeight(1, 1, 32);
    sheet.cell(4, 1).setValue(QStringLiteral("核算单位： "));
    sheet.cell(4, LastColumn).setValue(QStringLiteral("      报表期间： "));
    FormatChange right;
    right.horizontal = spreadsheet::HorizontalAlignment::Right;
    sheet.formatting().applyFormat(RangeAddress{4, LastColumn, 4, LastColumn}, right);

    // The name heading spans columns 1 and 2 because section titles start in 1 and indicator names
    // in 2.
    writeHeadings(sheet,
                  {{HeadingRowOfTable, 1, HeadingRowOfTable, 2, QStringLiteral("指标名称")},
                   {HeadingRowOfTable, 3, HeadingRowOfTable, 3, QStringLiteral("计算公式")},
                   {HeadingRowOfTable, 4, HeadingRowOfTable, 4, QStringLiteral("指标值")},
                   {HeadingRowOfTable, 5, HeadingRowOfTable, LastColumn, QStringLiteral("说明")}},
                  HeadingRowOfTable, LastColumn);
    formatLineRows(sheet, HeadingRowOfTable + 1, LastRow, LastColumn, {1, 2, 3, 5}, {});
    for (const IndicatorRow& row : kRows) {
        sheet.cell(row.row, row.shown == Shown::Section ? 1 : 2).setValue(row.name.toString());
        // A section row has no formula text and no value, so nothing more is written for it.
        if (row.shown == Shown::Section)
            continue;
        sheet.cell(row.row, 3).setValue(row.formula.toString());
        FormatChange value;
        value.numberFormat = row.shown == Shown::Percent ? QStringLiteral("0.00%") : QStringLiteral("0.00");
        value.horizontal = spreadsheet::HorizontalAlignment::Right;
        sheet.formatting().applyFormat(RangeAddress{row.row, 4, row.row, 4}, value);
    }
    sheet.cell(LastRow + 2, 1)
        .setValue(QStringLiteral(
            "注：比率以小数表示（0.25 即 25%）；无法计算的指标留空，\"--\" 表示缺少往年数据。"));
    setColumnWidths(sheet, {{1, 4}, {2, 24}, {3, 44}, {4, 14}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 22}});
    setStatementPrintLayout(sheet, LastRow, LastColumn, HeadingRowOfTable);
}

}  // namespace templates
