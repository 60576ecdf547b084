#pragma once
// The shared state of one program run, grouped by the subsystem that owns each group. Windows and
// computations receive the session by reference; a test makes its own.

namespace lanhe {

// Application, workbook and the values AttachWorkbook refreshes.
struct BindingState {};
// ReportYear, ReportStartMonth, ReportEndMonth, ReportQuarter.
struct ReportPeriod {};
// Options of the trial-balance window, kept in memory until the program ends.
struct TrialBalanceOptions {};
// Year range, format, multi-column side, auxiliary mode and item of the ledgers.
struct LedgerOptions {};
// The voucher the browser grids ask the voucher viewer to show.
struct VoucherLocator {};
// Set while a chain of checks runs, so that each check keeps its closing message to itself.
struct CheckBatchMode {};

struct Session {
    BindingState binding;
    ReportPeriod reportPeriod;
    TrialBalanceOptions trialBalanceOptions;
    LedgerOptions ledgerOptions;
    VoucherLocator voucherLocator;
    CheckBatchMode checkBatchMode;
};

}  // namespace lanhe
