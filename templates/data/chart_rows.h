#pragma once
// The compact form in which the chart tables are written: a first-level row names its category and
// balance direction, a sub-account inherits the category of its first-level account and, unless it names
// its own, the direction of its parent.

#include "templates/data/chart_account.h"

#include <optional>
#include <span>
#include <vector>

namespace templates {

struct ChartRow {
    QStringView code;
    QStringView name;
    std::optional<workbook::AccountCategory> category;
    std::optional<workbook::BalanceDirection> direction;
    ReportLines lines;
    AccountTraits traits;
};

constexpr ChartRow top(QStringView code, QStringView name, workbook::AccountCategory category,
                       workbook::BalanceDirection direction, ReportLines lines, AccountTraits traits = {}) {
    return {code, name, category, direction, lines, traits};
}

constexpr ChartRow sub(QStringView code, QStringView name, AccountTraits traits = {},
                       ReportLines lines = {}) {
    return {code, name, std::nullopt, std::nullopt, lines, traits};
}

constexpr ChartRow sub(QStringView code, QStringView name, workbook::BalanceDirection direction,
                       AccountTraits traits = {}, ReportLines lines = {}) {
    return {code, name, std::nullopt, direction, lines, traits};
}

constexpr AccountTraits auxiliary(QStringView auxClass) {
    return {auxClass, {}, false, {}};
}
constexpr AccountTraits quantity(QStringView unit = {}) {
    return {{}, {}, true, unit};
}
constexpr AccountTraits foreignCurrency(QStringView currency) {
    return {{}, currency, false, {}};
}

// The auxiliary classes the templates name in column G.
inline constexpr QStringView CustomerClass = u"1-客户";
inline constexpr QStringView SupplierClass = u"2-供应商";
inline constexpr QStringView StaffClass = u"3-职员";

// The rows in chart order with every inherited value filled in. Each sub-account must follow its parent.
std::vector<ChartAccount> expandChart(std::span<const ChartRow> rows);
// A chart with rows of its own added: a row whose code the chart holds replaces that account, a new one
// takes its place in code order under its parent, whose category and direction it inherits.
std::vector<ChartAccount> extendChart(std::vector<ChartAccount> chart, std::span<const ChartRow> rows);

}  // namespace templates
