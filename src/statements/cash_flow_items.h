#pragma once
// The cash-flow item of every cash line of the voucher sheet that has none yet (voucher column Q): the
// item comes from one counterpart line of the same voucher, whose account name is matched against the
// keyword tables of the account set's standard. Computed from the voucher block alone; the caller writes
// the items it returns into the cells that were empty and nowhere else.

#include "platform/spreadsheet/cell_block_view.h"
#include "statements/income_accounts.h"
#include "workbook/data_error.h"

#include <QString>
#include <optional>
#include <vector>

namespace statements {

// The standard whose statement lines the items name: 1 to 18 (and 30, typed by the user) for the
// small-enterprise statement, 1 to 55 for the non-profit one.
enum class CashFlowStandard { SmallEnterprise, NonProfit };

// The largest first four digits of a cash account's code: 1001 cash, 1002 bank, 1009 and 1012 other cash
// funds, and every lower code.
inline constexpr int LastCashAccountPrefix = 1012;

// Whether an account code (its digits) is that of a cash account; one rule for voucher lines and balances.
bool isCashAccountCode(const QString& digits);

struct CashFlowItemFill {
    int row = 0;  // sheet row of the cash line
    int item = 0;
    friend bool operator==(const CashFlowItemFill&, const CashFlowItemFill&) = default;
};

struct CashFlowIdentification {
    // In row order; only cash lines whose column Q was empty.
    std::vector<CashFlowItemFill> fills;
    // Cells that could not be read (a date, code or amount): each row was passed over, and the rest of the
    // sheet was identified all the same.
    std::vector<workbook::DataError> skipped;
};

// Row n of the block is sheet row n; the voucher lines begin in row 3. Columns A to G and Q are read.
CashFlowIdentification identifyCashFlowItems(const spreadsheet::CellBlockView& vouchers,
                                             CashFlowStandard standard);

// The one message that tells the user which cells were passed over; empty when none was.
QString skippedCellsMessage(const std::vector<workbook::DataError>& skipped);

}  // namespace statements
