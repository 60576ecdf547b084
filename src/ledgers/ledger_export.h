#pragma once
// The export of all ledgers: a new print workbook beside the account set with the index sheet "总目录"
// and one ledger sheet per listed account, each equal to what the books tab writes for that account, saved
// and left open for the user. The account set is only read: its sheets, names and options stay exactly as
// they were, and every ledger is written straight into the print workbook, which the export holds by its
// handle. Ledgers that fail are listed; "完成" is reported only when every ledger was written.

#include "ledgers/ledger_options.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace ledgers {

struct LedgerExportJob {
    // The account list's entries ("1001          库存现金"), exported in this order.
    QStringList accountEntries;
    // The books tab's options: the year range and the ledger type. The format comes from each account's
    // chart row, and every ledger covers its whole account: the export never asks for an auxiliary item.
    LedgerOptions options;
    VoucherSpan voucherSpan;
    QString unitName;
    // Where the print workbook is saved; its extension gives the format.
    QString outputPath;
};

// Told before each ledger (done of total, the entry next) and once more with done == total before the
// workbook is saved; false stops the export, which then leaves no file.
using LedgerExportProgress = std::function<bool(int done, int total, const QString& nextEntry)>;

struct FailedLedger {
    QString accountEntry;
    QString reason;
};

enum class LedgerExportStatus {
    Complete,    // every ledger written and the workbook saved
    Incomplete,  // saved, but some ledgers are missing (failedLedgers)
    Cancelled,   // stopped by the user: nothing saved, the print workbook closed
    Failed,      // nothing saved: failure says why
};

struct LedgerExportResult {
    LedgerExportStatus status = LedgerExportStatus::Failed;
    // The print workbook, open and saved to path; nullptr unless Complete or Incomplete.
    spreadsheet::Workbook* workbook = nullptr;
    QString path;
    int writtenLedgers = 0;
    std::vector<FailedLedger> failedLedgers;
    QString failure;
};

LedgerExportResult exportAllLedgers(spreadsheet::Application& application,
                                    const spreadsheet::Workbook& accountSet, const LedgerExportJob& job,
                                    const LedgerExportProgress& progress = {});

// The message that ends an export: the done message only when every ledger was written, else the list of
// the ledgers that are missing, or why nothing was saved; empty after a cancel.
QString ledgerExportMessage(const LedgerExportResult& result);

// "03打印用明细账20240131235959.xlsx" in the account set's folder; a name taken in that second gets
// " (2)" and so on, so an earlier export is never overwritten.
QString ledgerExportPath(const QString& folder, const QDateTime& now);

}  // namespace ledgers
