/*
 * Finds the gaps in chart column AB and works out a report line for each, without writing any cell
 * itself. needsFill first decides whether there is anything to do; then one downward pass
 * remembers the latest first-level name, so that a sub-account can be judged by the account above
 * it. First-level names are looked up in the chart template before the keyword rules, sub-accounts
 * only in the interest table. The pass relies on every first-level row standing above its
 * sub-accounts.
 */
#include "statements/report_line4_fill.h"

#include "statements/income_accounts.h"
#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_view.h"

#include <QHash>
#include <array>

namespace statements {
namespace {

using workbook::cellAt;
using workbook::ChartColumn;
using workbook::columnNumber;

// A text and the report line it leads to; keywordLine looks for the text inside a name,
// interestLine compares the whole name.
struct KeywordRule {
    QStringView keyword;
    int line;
};

// For first-level names the template does not hold; the first rule whose text the name contains applies.
constexpr std::array<KeywordRule, 4> kKeywordRules = {{
    {u"资产减值损失", 14},
    {u"其他业务支出", 2},
    {u"以前年度损益调整", 50},
    {u"税金及附加", 3},
}};

// Sub-accounts of 财务费用 whose whole name is one of these take the interest breakdown lines.
constexpr std::array<KeywordRule, 4> kInterestRules = {{
    {u"利息收入", 9},
    {u"利息费用", 8},
    {u"利息支出", 8},
    {u"利息", 8},
}};

constexpr QStringView FinancialExpenses = u"财务费用";

QString textAt(const spreadsheet::CellBlock& block, int row, ChartColumn column) {
    const spreadsheet::CellValue& cell = cellAt(block, row, columnNumber(column));
    return cell.isText() ? cell.toText() : cell.asText();
}

bool blankAt(const spreadsheet::CellBlock& block, int row, ChartColumn column) {
    return isBlankCell(cellAt(block, row, columnNumber(column)));
}

// An unreadable code gives an empty string, whose length 0 differs from the first-level digit
// count, so such a row cannot pass for a first-level account by its code.
QString codeAt(const spreadsheet::CellBlock& block, int row) {
    const workbook::ParseResult<QString, workbook::AccountCodeError> code =
        workbook::codeDigitsFromCell(cellAt(block, row, columnNumber(ChartColumn::Code)));
    return code ? *code : QString();
}

// Level 1 by column B; a chart whose levels were never written counts its four-digit codes.
bool isFirstLevel(const spreadsheet::CellBlock& block, int row) {
    const spreadsheet::CellValue& level = cellAt(block, row, columnNumber(ChartColumn::Level));
    if (isBlankCell(level))
        return codeAt(block, row).size() == workbook::FirstLevelCodeDigits;
    // A written level decides alone: 2 beside a four-digit code is not first level, nor is a level
    // that cannot be read as a number.
    const std::optional<numeric::Decimal> value = workbook::exactAmountFromCell(level);
    return value && *value == numeric::Decimal::fromInteger(1);
}

// Judges first level by code length, not by column B, and stops at the first empty code. Gaps in
// sub-accounts alone therefore start no fill.
bool needsFill(const spreadsheet::CellBlock& chart) {
    for (int row = workbook::ChartFirstDataRow; row <= chart.rows(); ++row) {
        if (blankAt(chart, row, ChartColumn::Code))
            return false;
        if (codeAt(chart, row).size() == workbook::FirstLevelCodeDigits &&
            isPlainProfitAndLoss(textAt(chart, row, ChartColumn::Category)) &&
            blankAt(chart, row, ChartColumn::ReportLine4)) {
            return true;
        }
    }
    return false;
}

// Name to line of the template's first-level profit-and-loss accounts; the first of a repeated name wins.
// A template row without a line registers its name with none.
QHash<QString, std::optional<int>> templateLines(const spreadsheet::CellBlock& chartTemplate) {
    QHash<QString, std::optional<int>> lines;
    for (int row = workbook::ChartFirstDataRow; row <= chartTemplate.rows(); ++row) {
        if (blankAt(chartTemplate, row, ChartColumn::Code))
            break;
        if (!isFirstLevel(chartTemplate, row) ||
            !isPlainProfitAndLoss(textAt(chartTemplate, row, ChartColumn::Category)))
            continue;
        const QString name = textAt(chartTemplate, row, ChartColumn::Name);
        if (!lines.contains(name))
            lines.insert(name, workbook::reportLineFromCell(
                                   cellAt(chartTemplate, row, columnNumber(ChartColumn::ReportLine4))));
    }
    return lines;
}

std::optional<int> keywordLine(const QString& name) {
    for (const KeywordRule& rule : kKeywordRules) {
        if (name.contains(rule.keyword))
            return rule.line;
    }
    return std::nullopt;
}

// 利息收入 gets 9 and 利息支出 gets 8, while 银行利息 equals none of the texts and stays without a line.
std::optional<int> interestLine(const QString& name) {
    for (const KeywordRule& rule : kInterestRules) {
        if (name == rule.keyword)
            return rule.line;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ReportLine4Fill> reportLine4Fills(const spreadsheet::CellBlock& chart,
                                              const std::optional<spreadsheet::CellBlock>& chartTemplate) {
    std::vector<ReportLine4Fill> fills;
    if (!needsFill(chart))
        return fills;
    const QHash<QString, std::optional<int>> fromTemplate =
        chartTemplate ? templateLines(*chartTemplate) : QHash<QString, std::optional<int>>();

    QString firstLevelName;
    for (int row = workbook::ChartFirstDataRow; row <= chart.rows(); ++row) {
        if (blankAt(chart, row, ChartColumn::Code) || blankAt(chart, row, ChartColumn::Name))
            break;
        const QString name = textAt(chart, row, ChartColumn::Name);
        const bool open = isPlainProfitAndLoss(textAt(chart, row, ChartColumn::Category)) &&
                          blankAt(chart, row, ChartColumn::ReportLine4);
        std::optional<int> line;
        if (isFirstLevel(chart, row)) {
            // Remembered even when this row already has its line, because the interest
            // sub-accounts below it may still have gaps.
            firstLevelName = name;
            // A name the template holds without a line stays unfilled: contains is true, the value
            // is empty and the keyword rules are not asked. If 营业税金及附加 is absent from the
            // template, it contains 税金及附加 and gets 3.
            if (open)
                line = fromTemplate.contains(name) ? fromTemplate.value(name) : keywordLine(name);
        } else if (open && firstLevelName == FinancialExpenses) {
            line = interestLine(name);
        }
        if (line)
            fills.push_back({row, codeAt(chart, row), name, *line});
    }
    return fills;
}

QString reportLine4FillMessage(const std::vector<ReportLine4Fill>& fills) {
    QString message =
        QStringLiteral(
            "提示：以下科目的“%1”（科目设置表 AB 列）尚未填写，已按科目设置表模板01及默认规则补填：")
            .arg(ReportLine4Title);
    for (const ReportLine4Fill& fill : fills) {
        message += QStringLiteral("\r\n    第 %1 行  %2 %3  →  行次 %4")
                       .arg(fill.row)
                       .arg(fill.code, fill.name)
                       .arg(fill.line);
    }
    return message;
}

}  // namespace statements
