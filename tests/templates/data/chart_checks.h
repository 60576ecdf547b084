#pragma once
// The structural rules every chart of our templates must keep, as one list of faults per chart, so a
// failing test names every offending account at once.

#include "templates/data/chart_account.h"

#include <string>
#include <vector>

namespace templates::testing {

// Codes 4-2-2-2-2-2, unique, in code order with every parent present above its sub-accounts, names filled,
// one category under each first-level account, auxiliary classes that begin with their class digit, and a
// unit only on quantity accounts.
std::vector<std::string> chartStructureFaults(std::span<const ChartAccount> chart);

std::string describe(const ChartAccount& account);

}  // namespace templates::testing
