#include "templates/data/report_routes.h"

#include <cassert>

namespace templates {
namespace {

using workbook::AccountCategory;
using workbook::ChartColumn;

constexpr ReportRoute kSmallEnterprise[] = {
    {ChartColumn::ReportLine1, u"资产负债表模板01", u"利润表模板01",
     IncomeCategories::ProfitAndLossOrIncomeExpense},
    {ChartColumn::ReportLine2, u"资产负债表模板02", u"利润表模板02", IncomeCategories::OldSystem},
    {ChartColumn::ReportLine3, u"资产负债表模板03", u"利润表模板03", IncomeCategories::ContainsProfitAndLoss},
    {ChartColumn::ReportLine4, {}, u"利润表模板04", IncomeCategories::ExactProfitAndLoss},
};

// Under the other standards X and Z still lead into the shared older and small-enterprise forms, which the
// reports tab or the report export offer whatever the standard.
constexpr ReportRoute kNonProfit[] = {
    {ChartColumn::ReportLine1, u"资产负债表模板10", u"利润表模板10",
     IncomeCategories::ProfitAndLossOrIncomeExpense},
    {ChartColumn::ReportLine2, u"资产负债表模板02", u"利润表模板11", IncomeCategories::OldSystem},
    {ChartColumn::ReportLine3, u"资产负债表模板03", u"利润表模板03", IncomeCategories::ContainsProfitAndLoss},
};

constexpr ReportRoute kGovernment[] = {
    {ChartColumn::ReportLine1, u"资产负债表模板20", u"利润表模板20",
     IncomeCategories::ProfitAndLossOrIncomeExpense},
    {ChartColumn::ReportLine2, u"资产负债表模板02", u"利润表模板02", IncomeCategories::OldSystem},
    {ChartColumn::ReportLine3, u"资产负债表模板03", u"利润表模板03", IncomeCategories::ContainsProfitAndLoss},
};

constexpr ReportRoute kVillageCollective[] = {
    {ChartColumn::ReportLine1, u"资产负债表模板30", u"利润表模板30",
     IncomeCategories::ProfitAndLossOrIncomeExpense},
    {ChartColumn::ReportLine2, u"资产负债表模板02", u"利润表模板02", IncomeCategories::OldSystem},
    {ChartColumn::ReportLine3, u"资产负债表模板03", u"利润表模板03", IncomeCategories::ContainsProfitAndLoss},
};

bool containsProfitAndLoss(AccountCategory category) {
    return category == AccountCategory::ProfitAndLoss || category == AccountCategory::RestrictedProfitAndLoss;
}

}  // namespace

std::span<const ReportRoute> reportRoutes(workbook::StandardCode standard) {
    switch (standard) {
        case workbook::StandardCode::NonProfit:
            return kNonProfit;
        case workbook::StandardCode::Government2019:
            return kGovernment;
        case workbook::StandardCode::VillageCollective:
            return kVillageCollective;
        case workbook::StandardCode::SmallEnterprise:
            break;
    }
    return kSmallEnterprise;
}

bool takesIncomeStatementLine(IncomeCategories rule, AccountCategory category) {
    switch (rule) {
        case IncomeCategories::ContainsProfitAndLoss:
            return containsProfitAndLoss(category);
        case IncomeCategories::ProfitAndLossOrIncomeExpense:
            return containsProfitAndLoss(category) || category == AccountCategory::Income ||
                   category == AccountCategory::Expense;
        case IncomeCategories::OldSystem:
            return containsProfitAndLoss(category) || category == AccountCategory::PublicServiceIncome ||
                   category == AccountCategory::PublicServiceExpense ||
                   category == AccountCategory::OperatingIncome ||
                   category == AccountCategory::OperatingExpense;
        case IncomeCategories::ExactProfitAndLoss:
            return category == AccountCategory::ProfitAndLoss;
    }
    return false;
}

int reportLine(const ReportLines& lines, workbook::ChartColumn column) {
    switch (column) {
        case ChartColumn::ReportLine1:
            return lines.v;
        case ChartColumn::ReportLine2:
            return lines.x;
        case ChartColumn::ReportLine3:
            return lines.z;
        case ChartColumn::ReportLine4:
            return lines.ab;
        default:
            break;
    }
    assert(false && "not a report-line column");
    return 0;
}

}  // namespace templates
