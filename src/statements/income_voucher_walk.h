#pragma once
// The walk down the voucher sheet for an income statement: voucher by voucher, the lines of the report
// year up to the end month (and of the same months of the year before, for builders with a prior-year
// column) are summed into the statement accounts they post to and into every registered ancestor; a
// voucher that touches a closing account is a carry-forward voucher and counts nowhere. A line read must
// post to a leaf of the chart, as for the balances. Every line down to
// the end of the data is checked for its date, so a line out of date order is reported with its row
// rather than hiding the lines below it.

#include "balances/chart_accounts.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "session/report_period.h"
#include "statements/income_accounts.h"
#include "statements/income_rules.h"

#include <optional>
#include <vector>

namespace statements {

// Net assets released from restriction by two-line vouchers (debit 限定性净资产, credit 非限定性净资产).
struct NetAssetTransfer {
    numeric::Decimal period;
    numeric::Decimal year;
};

struct VoucherSums {
    NetAssetTransfer transfer;
    // Rows of 本年利润 lines whose voucher was left out although its summary does not say 结转.
    std::vector<int> carryForwardWarningRows;
};

// The message for a walked voucher line without an account code.
QString missingVoucherCodeMessage(int row);

// Adds the vouchers of the period into the accounts' amounts (row n of the block is sheet row n); chart
// is the whole chart, which decides the codes a line may post to.
workbook::DataResult<VoucherSums> sumVouchers(const spreadsheet::CellBlockView& vouchers,
                                              const lanhe::ReportPeriod& period, const IncomeRules& rules,
                                              const balances::ChartAccounts& chart, IncomeAccounts& accounts);

}  // namespace statements
