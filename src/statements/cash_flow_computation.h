#pragma once
// The amounts of a cash-flow statement: every cash line of the report year up to the end month, checked
// for its item (voucher column Q) and summed per item for the period and for the year to date, debit
// minus credit, exactly as the cells give them. Computed from the voucher block; every line of those months
// must post to a leaf of the chart, as for the balances.

#include "balances/chart_accounts.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "session/report_period.h"
#include "statements/cash_flow_items.h"
#include "statements/income_computation.h"
#include "workbook/data_error.h"

#include <optional>

namespace statements {

// The item 30 of the small-enterprise statement: cash lines without effect on cash, which must cancel out.
inline constexpr int NoCashEffectItem = 30;

enum class CashFlowLineRole { Inflow, Outflow, None };

// What the statement does with an item's sums: receipts as they are, payments with the opposite sign;
// subtotal lines and numbers outside the statement are no line of it.
CashFlowLineRole cashFlowLineRole(CashFlowStandard standard, int item);

struct CashFlowSums {
    // By item; every line of the statement is present, 0 included.
    StatementLines lines;
    // The period sum of item 30 (small-enterprise statement only).
    numeric::Decimal noEffectPeriod;
};

workbook::DataResult<CashFlowSums> sumCashFlowItems(const spreadsheet::CellBlockView& vouchers,
                                                    const lanhe::ReportPeriod& period,
                                                    CashFlowStandard standard,
                                                    const balances::ChartAccounts& chart);

// The messages of the item checks, with the sheet row of the cash line.
QString missingItemMessage(int row);
QString nonNumericItemMessage(int row);
QString itemOutOfRangeMessage(int row, CashFlowStandard standard);
QString itemIsNoLineMessage(int row, int item);
QString noCashEffectMessage();

// The net change of cash the statement shows: inflows less outflows of the period or of the year.
numeric::Decimal netCashFlow(const StatementLines& lines, CashFlowStandard standard, bool year);

}  // namespace statements
