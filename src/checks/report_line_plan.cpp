/*
 * Works out which statement lines each first-level account of a chart should carry, without
 * touching a sheet. The template is first read into a hash by account name; then each first-level
 * chart row is looked up there, next in the synonym rules, and is otherwise emptied. Every result
 * goes through plan, which drops values the chart already holds, so the counters tell how accounts
 * were identified and not how many cells change.
 */
#include "checks/report_line_plan.h"

#include <QHash>
#include <array>
#include <optional>

#include "checks/check_cells.h"
#include "workbook/cell_readers.h"

namespace checks {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

// Marks a target cell that a rule does not touch, which differs from emptying it.
constexpr int Keep = -1;

// One row of the synonym table; the entries of lines run parallel to ReportLineColumns.
struct SynonymRule {
    std::vector<const char16_t*> words;  // empty: the rule tests the code
    std::array<int, 4> lines;            // V, X, Z, AB; Keep leaves the cell
};

const std::vector<SynonymRule>& synonymRules() {
    static const std::vector<SynonymRule> rules = {
        {{u"现金", u"货币资金", u"支付宝", u"微信"}, {1, 1, 1, Keep}},
        {{}, {1, 1, 1, Keep}},
        {{u"坏账准备", u"坏帐准备"}, {4, 6, 4, Keep}},
        {{u"发出商品", u"农产品", u"低值易耗品", u"开发成本", u"开发间接费", u"间接费用", u"物资采购"},
         {9, 10, 9, Keep}},
        {{u"递延税项"}, {12, 13, 14, Keep}},
        {{u"固定资产减值准备"}, {19, 19, 18, Keep}},
        {{u"无形资产减值准备"}, {25, 30, 25, Keep}},
        {{u"应付工资"}, {38, 40, 35, Keep}},
        {{u"上级拨入"}, {42, 45, 39, Keep}},
        {{u"应付福利费"}, {38, 41, 35, Keep}},
        {{u"应交税金", u"应缴税金"}, {39, 43, 36, Keep}},
        {{u"其他应交款"}, {39, 44, 36, Keep}},
        {{u"应付股利"}, {41, 42, 38, Keep}},
        {{u"预提费用", u"预计负债"}, {44, 46, 40, Keep}},
        {{u"应付债券"}, {47, 52, 45, Keep}},
        {{u"专项应付款"}, {49, 54, 45, Keep}},
        {{u"实收资本"}, {59, 62, 48, Keep}},
        {{u"股本"}, {59, 62, 48, Keep}},
        {{u"税金及附加"}, {3, 3, 3, 3}},
        {{u"补贴收入"}, {12, 11, 22, 17}},
        {{u"其他收益"}, {12, 12, 22, 10}},
        {{u"其他业务支出", u"其它业务支出"}, {2, 5, 2, 2}},
        {{u"营业费用"}, {4, 6, 11, 4}},
        {{u"资产减值损失"}, {7, 13, 24, 14}},
        {{u"所得税"}, {16, 15, 31, 20}},
    };
    return rules;
}

bool isFirstLevel(const CellValue& level) {
    if (level.isNumber())
        return level.toNumber() == 1;
    // The level may also be typed as text: " 1 " is trimmed and counts as level 1. The ok flag
    // tells a real number from a failed conversion.
    bool ok = false;
    return level.isText() && level.toText().trimmed().toDouble(&ok) == 1 && ok;
}

// The first four characters of the code, read by their leading digits; 0 when it begins with none.
int codeStart(const CellValue& code) {
    // The text 100201 gives 1002, and 10A1 gives 10 because reading stops at the first character
    // that is not a digit. Four characters at most also keep the value far from overflow.
    const QString start = workbook::cellText(code).left(4);
    int value = 0;
    for (const QChar c : start) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Words match anywhere in the name, not only as the whole name. The pointer is null when no rule
// fits.
const SynonymRule* matchingRule(const QString& name, const CellValue& code) {
    for (const SynonymRule& rule : synonymRules()) {
        if (rule.words.empty()) {
            // Code 1009 still matches and 1010 does not.
            if (codeStart(code) <= 1009)
                return &rule;
            continue;
        }
        for (const char16_t* word : rule.words)
            if (name.contains(QString::fromUtf16(word)))
                return &rule;
    }
    return nullptr;
}

void plan(std::vector<CellChange>& changes, const CellBlock& chart, int row, int column,
          const CellValue& value) {
    // Emptying is planned only where the old cell is not already empty by isEmptyCell; any other
    // value is compared by sameValue.
    const CellValue& old = cellAt(chart, row, column);
    if (isEmptyCell(value) ? !isEmptyCell(old) : !sameValue(old, value))
        changes.push_back({row, column, value});
}

}  // namespace

ReportLinePlan planReportLineReset(const CellBlock& chart, const CellBlock& chartTemplate) {
    QHash<QString, std::array<CellValue, 4>> templateLines;
    // Data starts in row 3 and the template ends at the first row without a code, so rows below
    // such a gap are not read.
    for (int row = 3; row <= chartTemplate.rows() && !isEmptyCell(cellAt(chartTemplate, row, 1)); ++row) {
        if (!isFirstLevel(cellAt(chartTemplate, row, 2)))
            continue;
        std::array<CellValue, 4> lines;
        for (std::size_t index = 0; index < lines.size(); ++index)
            lines[index] = cellAt(chartTemplate, row, ReportLineColumns[index]);
        // A name that occurs twice keeps the lines of its lower row, since insert replaces the
        // earlier entry.
        templateLines.insert(workbook::cellText(cellAt(chartTemplate, row, 3)), lines);
    }

    ReportLinePlan result;
    for (int row = 3; row <= chart.rows(); ++row) {
        const CellValue& code = cellAt(chart, row, 1);
        const CellValue& nameCell = cellAt(chart, row, 3);
        // A row lacking either code or name ends the pass; accounts further down are neither
        // planned nor counted.
        if (isEmptyCell(code) || isEmptyCell(nameCell))
            break;
        if (!isFirstLevel(cellAt(chart, row, 2)))
            continue;
        const QString name = workbook::cellText(nameCell);
        if (const auto found = templateLines.constFind(name); found != templateLines.constEnd()) {
            ++result.fromTemplate;
            // An empty template cell in V, X or Z empties the chart cell, whereas AB is
            // overwritten only when the template has a value for it.
            for (std::size_t index = 0; index < 3; ++index)
                plan(result.changes, chart, row, ReportLineColumns[index], (*found)[index]);
            if (!isEmptyCell((*found)[3]))
                plan(result.changes, chart, row, ReportLineColumns[3], (*found)[3]);
        } else if (const SynonymRule* rule = matchingRule(name, code)) {
            ++result.fromRules;
            // For example, a name containing 应付股利 that reaches its rule gets 41 in V, 42 in X and
            // 38 in Z, and its AB stays as it was.
            for (std::size_t index = 0; index < 4; ++index)
                if (rule->lines[index] != Keep)
                    plan(result.changes, chart, row, ReportLineColumns[index],
                         CellValue::number(rule->lines[index]));
        } else {
            ++result.unmatched;
            for (std::size_t index = 0; index < 3; ++index)
                plan(result.changes, chart, row, ReportLineColumns[index], CellValue());
        }
    }
    return result;
}

}  // namespace checks
