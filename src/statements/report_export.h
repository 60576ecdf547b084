#pragma once
// The report export: the statements of a year's months and quarters built into one new workbook beside
// the account set, or the account set's current report sheets copied there. The account set is only
// read: its sheets and its file stay as they were, and the report period is the user's again afterwards.
// A statement that fails is left out of the export and listed; nothing stale or empty takes its place.

#include "statements/report_export_plan.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lanhe {
struct Session;
}

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace statements {

class StatementExportWorkbook;

struct ReportBatchJob {
    ExportEntries entries;
    ExportSelection selection;
    // Where the exported workbook is saved.
    QString outputPath;
};

// Told before each statement (done of total, the caption of the next) and once more with done == total
// before the workbook is saved; false stops the export, which then leaves no file.
using ReportExportProgress = std::function<bool(int done, int total, const QString& caption)>;

struct FailedStatement {
    QString sheet;  // the name it would have had in the export
    QString reason;
};

enum class ReportExportStatus {
    Complete,    // every statement built and the workbook saved
    Incomplete,  // saved, but some statements are missing (failed)
    Cancelled,   // stopped by the user: nothing saved
    Failed,      // nothing saved: failure says why
};

struct ReportExportResult {
    ReportExportStatus status = ReportExportStatus::Failed;
    // The exported workbook, open and saved to path; nullptr unless Complete or Incomplete.
    spreadsheet::Workbook* workbook = nullptr;
    QString path;
    QStringList exportedSheets;
    std::vector<FailedStatement> failed;
    // What the statement runs told on the way (warnings), each once.
    QStringList notes;
    // Exported balance sheets whose grand totals differ, by their names in the export.
    QStringList unbalancedSheets;
    QString failure;
};

QStringList failureReasons(const std::vector<FailedStatement>& failed);

// Nothing saved: failure says why; failed lists the statements that had failed before the run stopped.
ReportExportResult failedExport(QString failure, std::vector<FailedStatement> failed = {});

// The end of a run that built result.exportedSheets into exported: they are kept in a workbook saved to
// outputPath, Complete, or Incomplete when some statement failed.
void keepExport(StatementExportWorkbook& exported, const QString& outputPath, ReportExportResult& result);

// Follows the closing message of a saved export whose balance sheets include unbalanced ones: names them,
// with what that means for the figures (`consequence`); empty when every balance sheet agrees.
QString unbalancedSheetsNote(const QStringList& sheets, const QString& consequence);

// A line "\r\nsheet：reason" for each failed statement, to follow a message.
QString failedStatementLines(const std::vector<FailedStatement>& failed);

// The batch of the tab "全年报表导出" on the session's bound account set.
ReportExportResult exportReportBatch(lanhe::Session& session, spreadsheet::Application& application,
                                     const spreadsheet::Workbook& accountSet, const ReportBatchJob& job,
                                     const ReportExportProgress& progress = {});

// The tab "当前报表导出": copies of the listed sheets of the account set, as they are, saved to outputPath.
ReportExportResult exportCurrentReports(spreadsheet::Application& application,
                                        const spreadsheet::Workbook& accountSet, const QStringList& sheets,
                                        const QString& outputPath);

// The message that ends an export: the done message with the new file's path when everything was
// exported, else what is missing and why, or why nothing was saved; empty after a cancel. Unbalanced
// balance sheets of a saved export are named after it.
QString reportExportMessage(const ReportExportResult& result);

// "报表导出20240131235959.xlsx" in the folder, never the name of an existing file.
QString reportExportPath(const QString& folder, const QDateTime& now);

}  // namespace statements
