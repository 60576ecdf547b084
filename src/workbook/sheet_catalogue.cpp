#include "workbook/sheet_catalogue.h"

#include <algorithm>
#include <array>

namespace workbook {
namespace {

constexpr std::optional<StandardCode> kAnyStandard;
constexpr std::optional<StandardCode> kSmallEnterprise = StandardCode::SmallEnterprise;
constexpr std::optional<StandardCode> kNonProfit = StandardCode::NonProfit;
constexpr std::optional<StandardCode> kGovernment = StandardCode::Government2019;
constexpr std::optional<StandardCode> kVillage = StandardCode::VillageCollective;

using enum TemplateUse;

constexpr std::array kTemplateSheets = {
    TemplateSheet{LedgerTemplate, Output, kAnyStandard},
    TemplateSheet{QuantityLedgerTemplate, Output, kAnyStandard},
    TemplateSheet{TrialBalanceTemplate, Output, kAnyStandard},
    TemplateSheet{MonthlyTrialBalanceTemplate, Output, kAnyStandard},
    TemplateSheet{AccountSummaryTemplate, Output, kAnyStandard},
    TemplateSheet{u"资产负债表模板01", Output, kSmallEnterprise},
    TemplateSheet{u"资产负债表模板02", Output, kSmallEnterprise},
    TemplateSheet{u"资产负债表模板03", Output, kSmallEnterprise},
    TemplateSheet{u"资产负债表模板10", Output, kNonProfit},
    TemplateSheet{u"资产负债表模板20", Output, kGovernment},
    TemplateSheet{u"资产负债表模板30", Output, kVillage},
    TemplateSheet{u"利润表模板01", Output, kSmallEnterprise},
    TemplateSheet{u"利润表模板02", Output, kSmallEnterprise},
    TemplateSheet{u"利润表模板03", Output, kSmallEnterprise},
    TemplateSheet{u"利润表模板04", Output, kSmallEnterprise},
    TemplateSheet{u"利润表模板10", Output, kNonProfit},
    TemplateSheet{u"利润表模板11", Output, kNonProfit},
    TemplateSheet{u"利润表模板20", Output, kGovernment},
    TemplateSheet{u"利润表模板30", Output, kVillage},
    TemplateSheet{u"收支明细表模板30", Output, kVillage},
    TemplateSheet{u"现金流量表模板01", Output, kSmallEnterprise},
    TemplateSheet{u"现金流量表模板10", Output, kNonProfit},
    TemplateSheet{VoucherPrintTemplate, Output, kAnyStandard},
    TemplateSheet{u"凭证打印模板02", Output, kAnyStandard},
    TemplateSheet{u"凭证打印模板03", Output, kAnyStandard},
    TemplateSheet{u"凭证打印模板04", Output, kAnyStandard},
    TemplateSheet{u"凭证打印模板05", Output, kAnyStandard},
    TemplateSheet{u"凭证打印模板06", Output, kAnyStandard},
    TemplateSheet{IndicatorTemplate, Output, kAnyStandard},
    TemplateSheet{VoucherSheetTemplate, DataSheet, kAnyStandard},
    TemplateSheet{u"科目设置表模板01", DataSheet, kSmallEnterprise},
    TemplateSheet{u"科目设置表模板10", DataSheet, kNonProfit},
    TemplateSheet{u"科目设置表模板20", DataSheet, kGovernment},
    TemplateSheet{u"科目设置表模板30", DataSheet, kVillage},
    TemplateSheet{AuxItemTemplate, DataSheet, kAnyStandard},
    TemplateSheet{AuxOpeningTemplate, DataSheet, kAnyStandard},
    TemplateSheet{MemoTemplate, DataSheet, kAnyStandard},
    TemplateSheet{u"项目核算表模板30", RemovalOnly, kVillage},
    TemplateSheet{u"现金流量表模板02", RemovalOnly, kSmallEnterprise},
    TemplateSheet{u"凭证打印模板 复制测试", RemovalOnly, kAnyStandard},
    TemplateSheet{u"帮助目录", RemovalOnly, kAnyStandard},
    TemplateSheet{u"提示目录", RemovalOnly, kAnyStandard},
    TemplateSheet{u"软件功能列表", RemovalOnly, kAnyStandard},
};

}  // namespace

QString templateSheetName(QStringView base, QStringView variant) {
    QString name = base.toString();
    return name.append(TemplateMarker).append(variant);
}

std::span<const TemplateSheet> templateSheets() {
    return kTemplateSheets;
}

const TemplateSheet* findTemplateSheet(QStringView name) {
    const auto found = std::find_if(kTemplateSheets.begin(), kTemplateSheets.end(),
                                    [name](const TemplateSheet& sheet) { return sheet.name == name; });
    return found == kTemplateSheets.end() ? nullptr : &*found;
}

}  // namespace workbook
