#include "templates/data/chart_rows.h"

#include <algorithm>
#include <cassert>

namespace templates {

namespace {

ChartAccount expandRow(std::span<const ChartAccount> chart, const ChartRow& row) {
    ChartAccount account{
        row.code,   row.name, workbook::AccountCategory::Asset, workbook::BalanceDirection::Debit,
        row.traits, row.lines};
    if (account.isFirstLevel()) {
        assert(row.category && row.direction);
        account.category = row.category.value_or(workbook::AccountCategory::Asset);
        account.direction = row.direction.value_or(workbook::BalanceDirection::Debit);
    } else {
        const ChartAccount* parent = findAccount(chart, row.code.chopped(2));
        assert(parent && "a sub-account must follow its parent");
        if (parent) {
            account.category = parent->category;
            account.direction = row.direction.value_or(parent->direction);
        }
    }
    return account;
}

}  // namespace

std::vector<ChartAccount> expandChart(std::span<const ChartRow> rows) {
    std::vector<ChartAccount> chart;
    chart.reserve(rows.size());
    for (const ChartRow& row : rows)
        chart.push_back(expandRow(chart, row));
    return chart;
}

std::vector<ChartAccount> extendChart(std::vector<ChartAccount> chart, std::span<const ChartRow> rows) {
    for (const ChartRow& row : rows) {
        const ChartAccount account = expandRow(chart, row);
        const auto place =
            std::lower_bound(chart.begin(), chart.end(), account.code,
                             [](const ChartAccount& held, QStringView code) { return held.code < code; });
        if (place != chart.end() && place->code == account.code)
            *place = account;
        else
            chart.insert(place, account);
    }
    return chart;
}

}  // namespace templates
