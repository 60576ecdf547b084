#pragma once
// Builds a report sheet afresh from its template while the previous report stays in the workbook under a
// parked name ("科目汇总表axys"); the previous report goes only once the new one is complete, and gets its
// name back when the new one is not. A parked sheet left by an interrupted run is removed first, never
// written into.

#include "balances/account_set_blocks.h"
#include "balances/balance_data_error.h"
#include "workbook/rebuild_from_template.h"

#include <QString>
#include <functional>
#include <optional>

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace balances {

// The name the previous report waits under while its successor is written.
QString parkedSheetName(const QString& outputSheet);

// A report placed after the active sheet; the computations check the data sheets they read themselves.
lanhe::RebuildRequest reportRequest(QStringView outputSheet, QStringView templateSheet);

class ReportSheetReplacement {
  public:
    // Makes the new sheet; on failure sheet() is nullptr, failure() says why and nothing has changed.
    // Spreadsheet errors throw; the previous report is back under its name by then.
    ReportSheetReplacement(spreadsheet::Workbook& workbook, const lanhe::RebuildRequest& request);
    // Without commit(): the new sheet goes and the previous report takes its name back.
    ~ReportSheetReplacement();
    ReportSheetReplacement(const ReportSheetReplacement&) = delete;
    ReportSheetReplacement& operator=(const ReportSheetReplacement&) = delete;

    spreadsheet::Worksheet* sheet() const { return sheet_; }
    const QString& failure() const { return failure_; }

    // The new sheet is complete: the previous report is removed.
    void commit();

  private:
    void restorePrevious();

    QString outputName_;
    spreadsheet::Worksheet* previous_ = nullptr;
    spreadsheet::Worksheet* sheet_ = nullptr;
    QString failure_;
    bool committed_ = false;
};

// Computes and writes into the fresh copy of the template; hands back the data fault that stopped the
// computation, if any.
using ReportSheetFill = std::function<std::optional<BalanceDataError>(spreadsheet::Worksheet& sheet)>;

// Makes a report sheet with a ReportSheetReplacement and fill. A missing template and a stopped computation
// are told to the user in one message each, after the previous report has its name back. Returns the new
// sheet, or nullptr when none was made. Spreadsheet errors throw, with the previous report put back.
spreadsheet::Worksheet* replaceReportSheet(spreadsheet::Workbook& workbook,
                                           const lanhe::RebuildRequest& request, const ReportSheetFill& fill);

// Computes from the account set's data sheets and writes into the fresh copy of the template.
using ReportSheetFromBlocks = std::function<std::optional<BalanceDataError>(const AccountSetBlocks& blocks,
                                                                            spreadsheet::Worksheet& sheet)>;

// Reads the data sheets (the item sheets too when asked), then makes the report sheet with
// replaceReportSheet. A fault in the data sheets is shown where it stands and nothing changes (nullptr).
spreadsheet::Worksheet* produceReportSheet(spreadsheet::Workbook& workbook, QStringView outputSheet,
                                           QStringView templateSheet, bool withAuxItems,
                                           const ReportSheetFromBlocks& fill);

}  // namespace balances
