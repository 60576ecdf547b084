#pragma once
// The accounts that take the year's result under each accounting standard, found by name among the
// first-level accounts of the chart. The statements and the carry-forward voucher read their codes and
// statement lines from the trial balance.

#include "balances/balance_data_error.h"
#include "balances/chart_accounts.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace balances {

struct ClosingAccountVariables {
    // "本年利润", "非限定性净资产" (standard 10) or "本年收益" (30): code and its three statement lines.
    QString closingAccountCode = {};
    std::int32_t closingAccountLine1 = 0;
    std::int32_t closingAccountLine2 = 0;
    std::int32_t closingAccountLine3 = 0;
    // "限定性净资产" of the non-profit standard.
    QString restrictedAccountCode = {};
    std::int32_t restrictedAccountLine1 = 0;
    bool restrictedHasSubAccounts = false;
    // "本期盈余" of the government standard.
    QString surplusAccountCode = {};
    std::int32_t surplusAccountLine1 = 0;

    friend bool operator==(const ClosingAccountVariables&, const ClosingAccountVariables&) = default;
};

// Looks the accounts up for the standard code of info cell C54 (any code but 10, 20 and 30 is the
// small-enterprise standard). A later row of the same name replaces an earlier one. A statement-line cell
// that is no whole number is a data error.
workbook::DataResult<ClosingAccountVariables> findClosingAccounts(const spreadsheet::CellBlockView& chart,
                                                                  const ChartAccounts& accounts,
                                                                  int standardCode);

// The warning shown when the standard's closing account is missing or has no statement line in column
// V; the computation still goes on.
std::optional<QString> missingClosingAccountWarning(const ClosingAccountVariables& found, int standardCode);

}  // namespace balances
