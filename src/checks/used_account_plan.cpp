/*
 * Plans the marks that show which chart accounts are in use. The rule of use is applied to the
 * whole chart at once, and its answer is then asked row by row; a cell enters the plan only if it
 * differs from what it should hold.
 */
#include "checks/used_account_plan.h"

#include "checks/check_cells.h"
#include "workbook/used_accounts.h"

namespace checks {

using spreadsheet::CellValue;

UsedAccountPlan planUsedAccountMarks(const spreadsheet::CellBlock& chart,
                                     const spreadsheet::CellBlock& voucherCodes) {
    const workbook::UsedAccounts used = workbook::markUsedAccounts(chart, voucherCodes);
    UsedAccountPlan plan;
    const CellValue header = CellValue::text(UsedMarkHeader);
    if (!sameValue(cellAt(chart, 2, UsedMarkColumn), header))
        plan.changes.push_back({2, UsedMarkColumn, header});
    for (int row = 3; row <= chart.rows(); ++row) {
        const auto key = codeKey(cellAt(chart, row, 1));
        // Rows without a readable code, or with the key for zero, are no accounts: they are not
        // counted and an existing mark there stays.
        if (!key || *key == QStringLiteral(" 0"))
            continue;
        const bool inUse = used.isUsed(row);
        (inUse ? plan.used : plan.unused) += 1;
        const CellValue mark = inUse ? CellValue::text(UsedMark) : CellValue();
        const CellValue& old = cellAt(chart, row, UsedMarkColumn);
        // An account no longer in use has whatever stands in the column emptied, not just the
        // mark.
        if (inUse ? !sameValue(old, mark) : !isEmptyCell(old))
            plan.changes.push_back({row, UsedMarkColumn, mark});
    }
    return plan;
}

}  // namespace checks
