#include "templates/data/statement_lines.h"

#include "templates/data/statement_tables.h"

#include <algorithm>
#include <vector>

namespace templates {
namespace {

std::vector<StatementLayout> buildLayouts() {
    using namespace statement_tables;
    return {
        {u"资产负债表模板01", u"资产负债表", balanceSheet01()},
        {u"利润表模板01", u"利润表", incomeStatement01()},
        {u"资产负债表模板02", u"资产负债表", balanceSheet02()},
        {u"利润表模板02", u"利润表", incomeStatement02()},
        {u"资产负债表模板03", u"资产负债表", balanceSheet03()},
        {u"利润表模板03", u"利润表", incomeStatement03()},
        {u"利润表模板04", u"利润表", incomeStatement04()},
        {u"资产负债表模板10", u"资产负债表", balanceSheet10()},
        {u"利润表模板10", u"业务活动表", activityStatement10()},
        {u"利润表模板11", u"业务活动表", activityStatement10()},
        {u"资产负债表模板20", u"资产负债表", balanceSheet20()},
        {u"利润表模板20", u"收入费用表", incomeExpenseStatement20()},
        {u"资产负债表模板30", u"资产负债表", balanceSheet30()},
        {u"利润表模板30", u"收益及收益分配表", incomeStatement30()},
    };
}

}  // namespace

std::span<const StatementLayout> statementLayouts() {
    static const std::vector<StatementLayout> layouts = buildLayouts();
    return layouts;
}

const StatementLayout* findStatementLayout(QStringView templateSheet) {
    const std::span<const StatementLayout> layouts = statementLayouts();
    const auto found = std::find_if(
        layouts.begin(), layouts.end(),
        [templateSheet](const StatementLayout& layout) { return layout.templateSheet == templateSheet; });
    return found == layouts.end() ? nullptr : &*found;
}

const StatementLine* findStatementLine(const StatementLayout& layout, int number) {
    const auto found = std::find_if(layout.lines.begin(), layout.lines.end(),
                                    [number](const StatementLine& line) { return line.number == number; });
    return found == layout.lines.end() ? nullptr : &*found;
}

}  // namespace templates
