#pragma once
// What producing one balance report sheet takes besides the workbook, and what it hands back. The panel's
// buttons fill it from the session; the batch driver from its command line.

#include "session/report_period.h"
#include "session/trial_balance_options.h"

#include <QString>

namespace spreadsheet {
class Worksheet;
}

namespace balances {

struct BalanceReportInput {
    QString unitName;  // for "核算单位： " in A3
    // Only the report year and end month count: a quarter reports on its last month.
    lanhe::ReportPeriod period;
    // Read by the trial balance only.
    workbook::TrialBalanceOptions options;
};

// Whether a trial balance's debit and credit totals agree, each pair compared to the cent. A result without
// any row is neither: its zero totals prove nothing.
enum class TotalsVerdict { Balanced, Unbalanced, Empty };

struct ReportSheetOutcome {
    // The new report sheet; nullptr when it was not made (the user has been told why and the previous
    // report is still in place).
    spreadsheet::Worksheet* sheet = nullptr;
    // The trial balance's totals; Empty for the other reports.
    TotalsVerdict verdict = TotalsVerdict::Empty;

    bool written() const { return sheet != nullptr; }
};

}  // namespace balances
