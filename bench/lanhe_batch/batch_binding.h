#pragma once
// What every batch operation on an account set does first: bind the opened workbook as the program's
// start-up does (voucher years, unit name), and read the options several operations share.

#include "batch_operations.h"
#include "session/ledger_options.h"
#include "session/session.h"

namespace batch {

// Binds the workbook in a session whose one spreadsheet is the batch's application. Throws
// spreadsheet::SpreadsheetError with the binding's message when the workbook is no account set.
void bindAccountSet(lanhe::Session& session, spreadsheet::Application& application,
                    spreadsheet::Workbook& workbook);

// A whole number from first to last, or the fallback when the option is not given; anything else is an
// error that names the option.
int wholeNumberOption(const BatchArguments& arguments, const QString& name, int first, int last,
                      int fallback);

// "--years 2024" or "--years 2023-2025"; the voucher years when the option is not given.
workbook::LedgerYearRange yearsOption(const BatchArguments& arguments, const lanhe::BindingState& binding);

}  // namespace batch
