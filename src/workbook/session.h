#pragma once
// The shared state of one program run, grouped by the subsystem that owns each group. Windows and
// computations receive the session by reference; a test makes its own.

#include <cstdint>

#include "workbook/binding_state.h"
#include "workbook/ledger_options.h"
#include "workbook/report_period.h"
#include "workbook/spreadsheet_backends.h"
#include "workbook/trial_balance_options.h"

namespace lanhe {

// Options of the trial-balance window, kept in memory until the program ends
// (workbook/trial_balance_options.h).
using TrialBalanceOptions = workbook::TrialBalanceOptions;
// Year range, format, multi-column side, auxiliary mode and item of the ledgers (workbook/ledger_options.h).
using LedgerOptions = workbook::LedgerOptions;
// The voucher the browser grids ask the voucher viewer to show.
struct VoucherLocator {};
// Set while a chain of checks runs, so that each check keeps its closing message to itself.
struct CheckBatchMode {
    bool chainRunning = false;
};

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
