#pragma once
// The trial balance: for the report period, every chart account's opening balance of the report year,
// the movements of the period's last month and of the year to date, and the closing balance, rolled up
// from the posting accounts to all their ancestors, and on request broken down by auxiliary item. The
// balance sheets, the cash-flow statement and the carry-forward voucher read it as well as its own sheet.

#include "balances/account_set_blocks.h"
#include "balances/balance_data_error.h"
#include "balances/balance_key.h"
#include "balances/closing_accounts.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_value.h"
#include "session/report_period.h"
#include "session/trial_balance_options.h"
#include "workbook/balance_direction.h"

#include <QString>
#include <optional>
#include <vector>

namespace balances {

// The options of the trial-balance window (ShowAuxDetail, CumulativeAcrossYears), as the session holds them.
using TrialBalanceOptions = workbook::TrialBalanceOptions;

struct TrialBalanceRow {
    BalanceKey key;
    QString name;  // without indentation: the account's, the item's, or "未分类"
    // All amounts rounded to the cent. Openings are the balance brought forward to 1 January of the
    // report year, kept on the sides the chart gives them.
    numeric::Decimal openingDebit;
    numeric::Decimal openingCredit;
    numeric::Decimal periodDebit;  // the period's last month
    numeric::Decimal periodCredit;
    numeric::Decimal yearDebit;  // January to the period's last month, or every year when cumulative
    numeric::Decimal yearCredit;
    // Exactly one is set, by the direction: a balance on the other side shows negative on this one.
    std::optional<numeric::Decimal> closingDebit;
    std::optional<numeric::Decimal> closingCredit;
    workbook::BalanceDirection direction = workbook::BalanceDirection::Credit;
    // Chart columns D, V, E, X and Z of the account (an item row carries its account's), as stored.
    spreadsheet::CellValue category;
    spreadsheet::CellValue reportLine1;
    spreadsheet::CellValue directionText;
    spreadsheet::CellValue reportLine2;
    spreadsheet::CellValue reportLine3;

    // The name as the table shows it, indented by the row's depth.
    QString indentedName() const;
};

// TrialBalanceTotalRow: sums over the first-level account rows; closing debit over those of debit
// direction, closing credit over the others.
struct TrialBalanceTotals {
    numeric::Decimal openingDebit;
    numeric::Decimal openingCredit;
    numeric::Decimal periodDebit;
    numeric::Decimal periodCredit;
    numeric::Decimal yearDebit;
    numeric::Decimal yearCredit;
    numeric::Decimal closingDebit;
    numeric::Decimal closingCredit;
};

struct TrialBalance {
    // In chart order, every parent before its children; a row whose six amounts are all zero is left
    // out, whatever its closing balance.
    std::vector<TrialBalanceRow> rows;
    TrialBalanceTotals totals;
    ClosingAccountVariables closingAccounts;
    // Shown to the user when the standard's closing account is missing; the result is still complete.
    std::optional<QString> missingClosingAccountWarning;
};

// The period is the report year and end month; the start month plays no part, so a quarter shows its
// last month in the period columns. The auxiliary blocks are read only with showAuxDetail.
workbook::DataResult<TrialBalance> ComputeTrialBalance(const AccountSetBlocks& blocks,
                                                       const BalanceInfoSettings& info,
                                                       const lanhe::ReportPeriod& period,
                                                       const TrialBalanceOptions& options);

}  // namespace balances
