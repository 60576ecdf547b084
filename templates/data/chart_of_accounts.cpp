#include "templates/data/chart_of_accounts.h"

#include "templates/data/chart_tables.h"

#include <vector>

namespace templates {

std::span<const ChartAccount> chartOfAccounts(workbook::StandardCode standard) {
    static const std::vector<ChartAccount> smallEnterprise = expandChart(chart_tables::smallEnterprise());
    static const std::vector<ChartAccount> nonProfit = expandChart(chart_tables::nonProfit());
    static const std::vector<ChartAccount> government = expandChart(chart_tables::government2019());
    static const std::vector<ChartAccount> village = expandChart(chart_tables::villageCollective());
    switch (standard) {
        case workbook::StandardCode::NonProfit:
            return nonProfit;
        case workbook::StandardCode::Government2019:
            return government;
        case workbook::StandardCode::VillageCollective:
            return village;
        case workbook::StandardCode::SmallEnterprise:
            break;
    }
    return smallEnterprise;
}

}  // namespace templates
