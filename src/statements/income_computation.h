#pragma once
// The amounts of an income statement's lines for the report period, the year to date and, where the
// builder has the column, the same months of the year before: computed from the chart and voucher blocks
// alone, without the spreadsheet. Each line holds its accounts' balances in the direction that signs
// them, so income lines are positive for net credits and expense lines for net debits.

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "session/report_period.h"
#include "statements/income_accounts.h"
#include "statements/income_rules.h"
#include "statements/income_voucher_walk.h"

#include <map>
#include <vector>

namespace statements {

struct LineAmounts {
    numeric::Decimal period;
    numeric::Decimal year;
    numeric::Decimal priorYear;
    // The restricted part of the period and year amounts (the non-profit six-column statement).
    numeric::Decimal restrictedPeriod;
    numeric::Decimal restrictedYear;
};

// By line number; a line is present once a statement account names it.
using StatementLines = std::map<int, LineAmounts>;

struct IncomeComputation {
    StatementLines lines;
    NetAssetTransfer transfer;
    std::vector<int> carryForwardWarningRows;
};

// Sums each account onto its line, signed by the rule's balance direction. An account whose registered
// ancestor already carries the same line is left out there: the ancestor's amount holds it already.
StatementLines aggregateLines(const IncomeAccounts& accounts, const IncomeRules& rules);

workbook::DataResult<IncomeComputation> computeIncomeStatement(const spreadsheet::CellBlock& chart,
                                                               const spreadsheet::CellBlockView& vouchers,
                                                               const lanhe::ReportPeriod& period,
                                                               const IncomeRules& rules);

// The warning shown once for every carry-forward voucher whose 本年利润 line does not say 结转.
QString carryForwardWarningMessage(int row);

}  // namespace statements
