#pragma once
// The balance reports made afresh from their templates: the previous report waits under its parked name
// ("科目汇总表axys") while the new one is computed and written (session/staged_output_sheet.h), and a
// data fault is shown to the user only once the previous report has its name back.

#include "balances/account_set_blocks.h"
#include "balances/balance_data_error.h"
#include "session/rebuild_from_template.h"
#include "workbook/data_error.h"

#include <QString>
#include <functional>
#include <optional>

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace balances {

// Computes and writes into the fresh copy of the template; hands back the data fault that stopped the
// computation, if any.
using ReportSheetFill = std::function<std::optional<workbook::DataError>(spreadsheet::Worksheet& sheet)>;

// Makes a report sheet with a staged output sheet and fill. A missing template and a stopped computation
// are told to the user in one message each, after the previous report has its name back. Returns the new
// sheet, or nullptr when none was made. Spreadsheet errors throw, with the previous report put back.
spreadsheet::Worksheet* replaceReportSheet(spreadsheet::Workbook& workbook,
                                           const lanhe::RebuildRequest& request, const ReportSheetFill& fill);

// Computes from the account set's data sheets and writes into the fresh copy of the template.
using ReportSheetFromBlocks = std::function<std::optional<workbook::DataError>(
    const AccountSetBlocks& blocks, spreadsheet::Worksheet& sheet)>;

// Reads the data sheets (the item sheets too when asked), then makes the report sheet with
// replaceReportSheet. A fault in the data sheets is shown where it stands and nothing changes (nullptr).
spreadsheet::Worksheet* produceReportSheet(spreadsheet::Workbook& workbook, QStringView outputSheet,
                                           QStringView templateSheet, bool withAuxItems,
                                           const ReportSheetFromBlocks& fill);

}  // namespace balances
