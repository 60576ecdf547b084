#pragma once
// The chart tables of the four standards, one file each; chart_of_accounts.cpp expands them.

#include "templates/data/chart_rows.h"

namespace templates::chart_tables {

std::span<const ChartRow> smallEnterprise();
std::span<const ChartRow> nonProfit();
std::span<const ChartRow> government2019();
std::span<const ChartRow> villageCollective();

}  // namespace templates::chart_tables
