/*
 * Builds two cash-flow statement templates from constant tables, one table of labelled rows and
 * one of total lines per form. Both public functions bundle their tables into a CashFlowForm and
 * hand it to writeCashFlowForm, which writes the titles, then the rows, then the formulas. While
 * writing rows it records where each numbered line landed, and the totals are resolved through
 * that map, so the tables speak in statement line numbers and not in sheet rows. The formulas must
 * therefore come after the rows.
 */
#include "templates/sheets/cash_flow_templates.h"

#include "templates/sheets/statement_template_parts.h"

#include <map>
#include <span>

namespace templates {
namespace {

using namespace statement_parts;
using workbook::StandardCode;

constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;
constexpr int D = 4;

// A row of the form: a heading (line 0) or a numbered line.
struct CashFlowRow {
    int line;
    QStringView label;
};

struct TotalLine {
    int line;
    // Signed line numbers of the form, not sheet rows; every number named here needs a row in the
    // same form's table.
    QStringView terms;
};

constexpr CashFlowRow kSmallEnterpriseRows[] = {
    {0, u"一、经营活动产生的现金流量："},
    {1, u"　　销售产成品、商品、提供劳务收到的现金"},
    {2, u"　　收到其他与经营活动有关的现金"},
    {3, u"　　购买原材料、商品、接受劳务支付的现金"},
    {4, u"　　支付的职工薪酬"},
    {5, u"　　支付的税费"},
    {6, u"　　支付其他与经营活动有关的现金"},
    {7, u"　　经营活动产生的现金流量净额"},
    {0, u"二、投资活动产生的现金流量："},
    {8, u"　　收回短期投资、长期债券投资和长期股权投资收到的现金"},
    {9, u"　　取得投资收益收到的现金"},
    {10, u"　　处置固定资产、无形资产和其他非流动资产收回的现金净额"},
    {11, u"　　短期投资、长期债券投资和长期股权投资支付的现金"},
    {12, u"　　购建固定资产、无形资产和其他非流动资产支付的现金"},
    {13, u"　　投资活动产生的现金流量净额"},
    {0, u"三、筹资活动产生的现金流量："},
    {14, u"　　取得借款收到的现金"},
    {15, u"　　吸收投资者投资收到的现金"},
    {16, u"　　偿还借款本金支付的现金"},
    {17, u"　　偿还借款利息支付的现金"},
    {18, u"　　分配利润支付的现金"},
    {19, u"　　筹资活动产生的现金流量净额"},
    {20, u"四、现金净增加额"},
    {21, u"加：期初现金余额"},
    {22, u"五、期末现金余额"},
};
// Payments are shown as positive amounts, so the net lines subtract them.
constexpr TotalLine kSmallEnterpriseTotals[] = {
    {7, u"+1+2-3-4-5-6"}, {13, u"+8+9+10-11-12"}, {19, u"+14+15-16-17-18"}, {20, u"+7+13+19"}};

constexpr CashFlowRow kNonProfitRows[] = {
    {0, u"一、业务活动产生的现金流量："},
    {1, u"　　接受捐赠收到的现金"},
    {2, u"　　收取会费收到的现金"},
    {3, u"　　提供服务收到的现金"},
    {4, u"　　销售商品收到的现金"},
    {5, u"　　政府补助收到的现金"},
    {8, u"　　收到的其他与业务活动有关的现金"},
    {13, u"　　　　现金流入小计"},
    {14, u"　　提供捐赠或者资助支付的现金"},
    {15, u"　　支付给员工以及为员工支付的现金"},
    {16, u"　　购买商品、接受服务支付的现金"},
    {19, u"　　支付的其他与业务活动有关的现金"},
    {23, u"　　　　现金流出小计"},
    {24, u"　　业务活动产生的现金流量净额"},
    {0, u"二、投资活动产生的现金流量："},
    {25, u"　　收回投资所收到的现金"},
    {26, u"　　取得投资收益所收到的现金"},
    {27, u"　　处置固定资产、无形资产和其他长期资产所收回的现金"},
    {30, u"　　收到的其他与投资活动有关的现金"},
    {34, u"　　　　现金流入小计"},
    {35, u"　　购建固定资产、无形资产和其他长期资产所支付的现金"},
    {36, u"　　对外投资所支付的现金"},
    {39, u"　　支付的其他与投资活动有关的现金"},
    {43, u"　　　　现金流出小计"},
    {44, u"　　投资活动产生的现金流量净额"},
    {0, u"三、筹资活动产生的现金流量："},
    {45, u"　　借款所收到的现金"},
    {48, u"　　收到的其他与筹资活动有关的现金"},
    {50, u"　　　　现金流入小计"},
    {51, u"　　偿还借款所支付的现金"},
    {52, u"　　偿付利息所支付的现金"},
    {55, u"　　支付的其他与筹资活动有关的现金"},
    {58, u"　　　　现金流出小计"},
    {59, u"　　筹资活动产生的现金流量净额"},
    {60, u"四、汇率变动对现金的影响额"},
    {61, u"五、现金及现金等价物净增加额"},
};
constexpr TotalLine kNonProfitTotals[] = {
    {13, u"+1+2+3+4+5+8"}, {23, u"+14+15+16+19"}, {24, u"+13-23"}, {34, u"+25+26+27+30"},
    {43, u"+35+36+39"},    {44, u"+34-43"},       {50, u"+45+48"}, {58, u"+51+52+55"},
    {59, u"+50-58"},       {61, u"+24+44+59+60"},
};

struct CashFlowForm {
    QString formCode;
    int periodColumn;  // where the builder writes the period line
    std::span<const CashFlowRow> rows;
    std::span<const TotalLine> totals;
};

void writeCashFlowForm(spreadsheet::Worksheet& sheet, const CashFlowForm& form) {
    constexpr int firstRow = HeadingRow + 1;
    constexpr int lastColumn = D;
    writeTitleBlock(sheet, {QStringLiteral("现 金 流 量 表"), form.formCode, lastColumn, form.periodColumn});
    writeHeadings(sheet,
                  {{HeadingRow, A, HeadingRow, A, QStringLiteral("项      目")},
                   {HeadingRow, B, HeadingRow, B, QStringLiteral("行次")},
                   {HeadingRow, C, HeadingRow, C, QStringLiteral("本年累计金额")},
                   {HeadingRow, D, HeadingRow, D, QStringLiteral("本月金额")}},
                  HeadingRow, lastColumn);
    std::map<int, int> rowOfLine;
    int row = firstRow;
    for (const CashFlowRow& line : form.rows) {
        writeLineRow(sheet, row, A, line.label.toString(), B, line.line);
        // Headings share the number 0 and no total refers to them, so they use up a row but stay
        // out of the map.
        if (line.line != 0)
            rowOfLine[line.line] = row;
        ++row;
    }
    const int lastRow = row - 1;
    formatLineRows(sheet, firstRow, lastRow, lastColumn, {A}, {B});
    for (const TotalLine& total : form.totals) {
        for (const int column : {C, D})
            sheet.cell(rowOfLine.at(total.line), column)
                .setFormula(totalFormula(column, total.terms, rowOfLine));
    }
    setColumnWidths(sheet, {{A, 52}, {B, 6}, {C, 17}, {D, 17}});
    setStatementPrintLayout(sheet, lastRow, lastColumn, HeadingRow);
}

}  // namespace

void writeCashFlowTemplate01(spreadsheet::Worksheet& sheet, StandardCode) {
    writeCashFlowForm(sheet, {QStringLiteral("会小企03表"), A, kSmallEnterpriseRows, kSmallEnterpriseTotals});
}

void writeCashFlowTemplate10(spreadsheet::Worksheet& sheet, StandardCode) {
    writeCashFlowForm(sheet, {QStringLiteral("会民非03表"), B, kNonProfitRows, kNonProfitTotals});
}

}  // namespace templates
