#pragma once
// The shared state of one program run, grouped by the subsystem that owns each group. Windows and
// computations receive the session by reference; a test makes its own.

#include <cstdint>

#include "workbook/binding_state.h"
#include "workbook/report_period.h"
#include "workbook/spreadsheet_backends.h"

namespace lanhe {

// Options of the trial-balance window, kept in memory until the program ends.
struct TrialBalanceOptions {};
// Year range, format, multi-column side, auxiliary mode and item of the ledgers.
struct LedgerOptions {
    // Start-up takes these from info cells C33/C34; every ledger entry sets them afresh before use.
    std::int32_t currentLedgerStartYear = 0;
    std::int32_t currentLedgerEndYear = 0;
};
// The voucher the browser grids ask the voucher viewer to show.
struct VoucherLocator {};
// Set while a chain of checks runs, so that each check keeps its closing message to itself.
struct CheckBatchMode {};

// Every group an operation may change. An operation frame copies it at the start and puts it back when
// the operation fails, so a new group added here is covered without touching the frame.
struct SharedState {
    BindingState binding;
    ReportPeriod reportPeriod;
    TrialBalanceOptions trialBalanceOptions;
    LedgerOptions ledgerOptions;
    VoucherLocator voucherLocator;
    CheckBatchMode checkBatchMode;
};

struct Session : SharedState {
    // How binding finds a running spreadsheet application; filled once at program start.
    SpreadsheetBackends spreadsheetBackends;

    SharedState& sharedState() { return *this; }
    const SharedState& sharedState() const { return *this; }
};

}  // namespace lanhe
