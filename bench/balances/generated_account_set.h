#pragma once
// Account sets generated in memory for the balance benchmarks: a chart of 300 accounts in three levels,
// some posting accounts kept by auxiliary item, the item sheets, and any number of balanced voucher lines
// over two years in date order. The same seed gives the same account set.

#include "balances/account_set_blocks.h"

#include <cstdint>

namespace bench {

struct GeneratedAccountSetShape {
    int voucherLines = 10'000;
    std::uint64_t seed = 1;
    int firstYear = 2023;  // the lines run over this year and the next
};

inline constexpr int GeneratedChartAccounts = 300;

balances::AccountSetBlocks generateAccountSet(const GeneratedAccountSetShape& shape);

}  // namespace bench
