#pragma once
// The small books of the combined auxiliary ledger tests: accounts of two customers and a supplier, items
// 101 (with sub-items 1011 and 1019) and 102, and lines of several accounts for them, with the account
// names in voucher column E as the voucher sheet holds them.

#include "ledger_fixture.h"
#include "ledger_workbook.h"
#include "ledgers/combined_aux_ledger.h"

#include <vector>

namespace ledgers::testing {

// The account list's entry of item 101: the code, ten blanks and the name.
inline constexpr const char* kItem101Entry = "101          客户甲";

// Item 101 takes lines 1, 2, 4, 6 and 8: 1000 debit, 300 credit, 700 credit (January ends level), 80
// debit, and 100.5 credit in March of the next year. Lines of items 102, 10 and 2101 are not its own.
std::vector<VoucherLine> combinedAuxLines();

Book combinedAuxBook(std::vector<ItemOpening> openings = {},
                     std::vector<VoucherLine> lines = combinedAuxLines());

// The rows of "项目核算表" for the books above.
std::vector<AuxItemRow> combinedAuxItems();

}  // namespace ledgers::testing
