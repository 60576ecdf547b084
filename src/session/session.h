#pragma once
// The shared state of one program run, grouped by the subsystem that owns each group. Windows and
// computations receive the session by reference; a test makes its own.

#include <QDate>
#include <QString>
#include <cstdint>

#include "session/binding_state.h"
#include "session/ledger_options.h"
#include "session/report_period.h"
#include "session/spreadsheet_backends.h"
#include "session/trial_balance_options.h"

namespace lanhe {

// Options of the trial-balance window, kept in memory until the program ends
// (session/trial_balance_options.h).
using TrialBalanceOptions = workbook::TrialBalanceOptions;
// Year range, format, multi-column side, auxiliary mode and item of the ledgers (session/ledger_options.h).
using LedgerOptions = workbook::LedgerOptions;
// The voucher the browser grids ask the voucher viewer to show; every opener fills all five.
struct VoucherLocator {
    QString queryVoucherPeriod;  // "yyyy-mm"
    QDate queryVoucherDate;      // the date of the line the user chose
    std::int16_t queryVoucherYear = 0;
    std::int16_t queryVoucherMonth = 0;
    QString queryVoucherNumber;  // column B exactly as written
};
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
