#pragma once
// The financial-indicator table: the sheet "财务指标分析" made from its template, the statements it needs
// built beside it (balance sheet and income statement of the analysis year, the cash-flow statement when
// asked for, the income statement of the year before, the balance sheet and income statement three years
// before, as far as the vouchers reach back), their totals read as the spreadsheet computes them, and
// everything saved together in one new workbook beside the account set. The account set is only read.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "statements/report_export.h"

namespace lanhe {
struct Session;
}

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace statements {

inline const QString IndicatorTemplateSheet = QStringLiteral("财务指标分析模板");
inline const QString IndicatorSheet = QStringLiteral("财务指标分析");

QString indicatorTemplateMissingMessage();

struct IndicatorJob {
    int year = 0;
    bool withCashFlow = false;
    // The month the analysis year runs to; 0: the last voucher's month in the last voucher year, else 12.
    int endMonth = 0;
    QString outputPath;
};

// The steps of the run, told before each (done of total, what comes next); false stops it without a file.
using IndicatorProgress = ReportExportProgress;

// As the report export's result; exportedSheets begins with "财务指标分析".
using IndicatorResult = ReportExportResult;

// Refuses before anything runs: a workbook without the template, a year outside the voucher years.
IndicatorResult buildFinancialIndicatorTable(lanhe::Session& session, spreadsheet::Application& application,
                                             const spreadsheet::Workbook& accountSet, const IndicatorJob& job,
                                             const IndicatorProgress& progress = {});

QString indicatorTableMessage(const IndicatorResult& result);

// "财务指标分析20240131235959.xlsx" in the folder, never the name of an existing file.
QString indicatorTablePath(const QString& folder, const QDateTime& now);

}  // namespace statements
