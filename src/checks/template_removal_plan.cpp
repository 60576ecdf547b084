#include "checks/template_removal_plan.h"

#include "workbook/standard_code.h"

namespace checks {
namespace {

// The voucher-sheet and memo templates stay: re-initialisation copies them and the environment check
// asks for them.
const char16_t* const FixedList[] = {
    u"科目设置表模板01", u"科目设置表模板10", u"科目设置表模板20",      u"科目设置表模板30",
    u"项目核算表模板30", u"现金流量表模板02", u"凭证打印模板 复制测试", u"帮助目录",
    u"提示目录",         u"软件功能列表",
};

struct StandardTemplate {
    const char16_t* sheet;
    int keptUnder;  // the standard code that keeps it
};

const StandardTemplate StandardTemplates[] = {
    {u"资产负债表模板01", 0}, {u"资产负债表模板02", 0},  {u"利润表模板01", 0},      {u"利润表模板02", 0},
    {u"利润表模板04", 0},     {u"现金流量表模板01", 0},  {u"财务指标分析模板", 0},  {u"资产负债表模板10", 10},
    {u"利润表模板10", 10},    {u"利润表模板11", 10},     {u"现金流量表模板10", 10}, {u"资产负债表模板20", 20},
    {u"利润表模板20", 20},    {u"资产负债表模板30", 30}, {u"利润表模板30", 30},     {u"收支明细表模板30", 30},
};

}  // namespace

QStringList templateSheetsToRemove(int standardCode) {
    // The chart template the report-line reset reads: small enterprise for any code but 10, 20 and 30.
    const QString ownChart =
        workbook::chartTemplateSheet(workbook::standardFromCode(standardCode)).toString();
    QStringList sheets;
    for (const char16_t* sheet : FixedList)
        if (QString::fromUtf16(sheet) != ownChart)
            sheets << QString::fromUtf16(sheet);
    const bool knownStandard =
        standardCode == 0 || standardCode == 10 || standardCode == 20 || standardCode == 30;
    if (knownStandard)
        for (const StandardTemplate& entry : StandardTemplates)
            if (entry.keptUnder != standardCode)
                sheets << QString::fromUtf16(entry.sheet);
    return sheets;
}

}  // namespace checks
