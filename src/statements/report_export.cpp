/*
 * Exports statements to a new workbook in two ways: building a planned batch one statement at a
 * time, or copying sheets that already exist. The batch notes a failed statement and goes on,
 * while the copy stops before creating anything if a sheet is missing. Both report through
 * ReportExportResult, which reportExportMessage() turns into the closing text. Saving comes last,
 * after the final chance to cancel a batch.
 */
#include "statements/report_export.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/session.h"
#include "statements/statement_export_workbook.h"

#include <QDir>

namespace statements {
namespace {

using spreadsheet::SpreadsheetError;
using spreadsheet::Workbook;

const QString DoneMessage =
    QStringLiteral("报表导出已经完成，新文件已保存在账套文件所在的文件夹并处于打开状态。");

// Monthly and quarterly forms share a builder; what sets them apart is the report period set
// before the build. The return after the switch covers a value outside the enum.
StatementBuilder builderOf(ExportedStatement statement) {
    switch (statement) {
        case ExportedStatement::MonthlyBalanceSheet:
            return StatementBuilder::SmallEnterpriseBalanceSheet;
        case ExportedStatement::MonthlyIncome:
        case ExportedStatement::QuarterlyIncome:
            return StatementBuilder::SmallEnterpriseIncomeStatement;
        case ExportedStatement::MonthlyCashFlow:
        case ExportedStatement::QuarterlyCashFlow:
            return StatementBuilder::CashFlowStatement;
    }
    return StatementBuilder::SmallEnterpriseBalanceSheet;
}

// An empty callback means carry on. It has to be tested first, as calling an empty std::function
// throws.
bool carryOn(const ReportExportProgress& progress, int done, int total, const QString& caption) {
    return !progress || progress(done, total, caption);
}

const QString NothingExportedMessage = QStringLiteral(
    "提示：所选月份范围内没有需要生成的报表（季度报表只在 3、6、9、12 月生成），未生成新文件。");

}  // namespace

ReportExportResult failedExport(QString failure, std::vector<FailedStatement> failed) {
    ReportExportResult result;
    result.status = ReportExportStatus::Failed;
    result.failure = std::move(failure);
    result.failed = std::move(failed);
    return result;
}

// keep() goes first: if it throws, path and status stay unset and the caller reports a failure.
void keepExport(StatementExportWorkbook& exported, const QString& outputPath, ReportExportResult& result) {
    result.workbook = exported.keep(result.exportedSheets, outputPath);
    result.path = outputPath;
    result.status = result.failed.empty() ? ReportExportStatus::Complete : ReportExportStatus::Incomplete;
}

QStringList failureReasons(const std::vector<FailedStatement>& failed) {
    QStringList reasons;
    for (const FailedStatement& failure : failed)
        reasons.append(failure.reason);
    return reasons;
}

// Each entry starts with its own line break, so the text can be appended directly and an empty
// list adds nothing. The two-argument arg() fills both places at once, so a "%2" inside a sheet
// name is left alone.
QString failedStatementLines(const std::vector<FailedStatement>& failed) {
    QString lines;
    for (const FailedStatement& failure : failed)
        lines += QStringLiteral("\r\n%1：%2").arg(failure.sheet, failure.reason);
    return lines;
}

ReportExportResult exportReportBatch(lanhe::Session& session, spreadsheet::Application& application,
                                     const Workbook& accountSet, const ReportBatchJob& job,
                                     const ReportExportProgress& progress) {
    const std::vector<ExportStep> steps =
        planReportExport(job.entries.year, job.entries.firstMonth, job.entries.lastMonth, job.selection);
    // An empty plan has two causes with different messages: nothing was ticked, or only quarterly
    // statements were ticked and the months hold no quarter end, such as 4 to 5.
    if (steps.empty())
        return failedExport(job.selection.any() ? NothingExportedMessage : NothingSelectedMessage);
    // One entry per step, so a builder used for several months appears several times.
    std::vector<StatementBuilder> builders;
    for (const ExportStep& step : steps)
        builders.push_back(builderOf(step.statement));

    const int total = static_cast<int>(steps.size());
    // The user's period comes back however the batch ends; each statement borrows its own.
    lanhe::ScopedReportPeriod period(session.reportPeriod);
    // Declared outside the try block so that the handler can still pass on the statements that had
    // already failed.
    CollectedMessages messages;
    ReportExportResult result;
    try {
        StatementExportWorkbook exported(application, accountSet, builders, session.binding.currentStandard);
        {
            ui::ScopedMessageSink sink(messages);
            for (int i = 0; i < total; ++i) {
                const ExportStep& step = steps[i];
                // Asked before each build with the number of steps handled so far, failed ones
                // included. Three steps give 0, 1 and 2 here, and 3 before the save.
                if (!carryOn(progress, i, total, step.caption)) {
                    result.status = ReportExportStatus::Cancelled;
                    return result;
                }
                period.set(step.period);
                // The message count before the build marks where this statement's own messages
                // begin, so its failure is not explained by an earlier one's.
                const qsizetype before = messages.texts().size();
                const BalanceSheetStatus built = exported.build(session, builderOf(step.statement));
                if (!built.built()) {
                    result.failed.push_back({step.exportedSheet, messages.reasonFor(built.status, before)});
                    continue;
                }
                // Done straight after the build because each month of a statement is built under
                // the same sheet name; renaming 利润表 to 利润表1 frees the name for the next month.
                if (!exported.rename(step.builtSheet, step.exportedSheet)) {
                    result.failed.push_back(
                        {step.exportedSheet,
                         QStringLiteral("生成的报表未能改名为“%1”。").arg(step.exportedSheet)});
                    continue;
                }
                // Listed only once built and renamed, as keepExport() keeps the sheets by these
                // names. A balance sheet whose totals differ is still exported, and is noted as
                // well.
                result.exportedSheets.append(step.exportedSheet);
                if (!built.totalsAgree)
                    result.unbalancedSheets.append(step.exportedSheet);
            }
        }
        if (!carryOn(progress, total, total, QStringLiteral("正在保存导出文件..."))) {
            result.status = ReportExportStatus::Cancelled;
            return result;
        }
        // Failure reasons are taken out of the notes because they are already told with the failed
        // statements.
        result.notes = messages.notesBesides(failureReasons(result.failed));
        if (result.exportedSheets.isEmpty()) {
            result.status = ReportExportStatus::Failed;
            result.failure = QStringLiteral("提示：所选报表均未能生成，未生成新文件。");
            return result;
        }
        keepExport(exported, job.outputPath, result);
        return result;
    } catch (const SpreadsheetError& error) {
        return failedExport(QStringLiteral("提示：导出报表时出错，未生成新文件：%1").arg(error.message()),
                            std::move(result.failed));
    }
}

ReportExportResult exportCurrentReports(spreadsheet::Application& application, const Workbook& accountSet,
                                        const QStringList& sheets, const QString& outputPath) {
    if (sheets.isEmpty())
        return failedExport(NothingSelectedMessage);
    ReportExportResult result;
    // Checks the whole list before a workbook is created, so one missing sheet stops the export
    // and the result names every missing one.
    for (const QString& name : sheets) {
        if (accountSet.findSheet(name) == nullptr)
            result.failed.push_back({name, missingReportSheetMessage(name).trimmed()});
    }
    if (!result.failed.empty()) {
        // Copied before the list is moved into the same call, where the order of the arguments
        // would otherwise decide whether the reason is still there.
        const QString first = result.failed.front().reason;
        return failedExport(first, std::move(result.failed));
    }
    // Declared outside the try block so the handler can close a workbook that was created but not
    // finished.
    Workbook* workbook = nullptr;
    try {
        workbook = application.addWorkbook();
        if (workbook == nullptr)
            return failedExport(QStringLiteral("提示：无法新建工作簿，未生成新文件。"));
        for (const QString& name : sheets) {
            // Sheets count from 1, so this puts each copy after the last sheet and keeps the order
            // of the list.
            spreadsheet::Worksheet* copy = accountSet.findSheet(name)->copy(
                *workbook->sheet(workbook->sheetCount()), spreadsheet::Placement::After);
            copy->setName(name);
            copy->setVisibility(spreadsheet::SheetVisibility::Visible);
        }
        // Sheet 1 came with the new workbook, since the copies went in behind it. It can go only
        // now, because a workbook must keep at least one visible sheet.
        workbook->sheet(1)->remove();
        workbook->sheet(1)->activate();
        workbook->saveAs(outputPath);
    } catch (const SpreadsheetError& error) {
        if (workbook != nullptr) {
            try {
                workbook->close(false);
            } catch (const SpreadsheetError&) {
                // Already closed: nothing is left behind.
            }
        }
        return failedExport(QStringLiteral("提示：导出报表时出错，未生成新文件：%1").arg(error.message()));
    }
    result.status = ReportExportStatus::Complete;
    result.workbook = workbook;
    result.path = outputPath;
    result.exportedSheets = sheets;
    return result;
}

// Starts with a blank line so that it can follow another message directly. An empty consequence
// simply closes the gap in the sentence.
QString unbalancedSheetsNote(const QStringList& sheets, const QString& consequence) {
    if (sheets.isEmpty())
        return {};
    return QStringLiteral(
               "\r\n\r\n提示：以下资产负债表借贷合计不平（资产总计与负债和所有者权益总计不相等），%1"
               "请运行数据检查查找原因，处理后重新生成：\r\n%2")
        .arg(consequence, sheets.join(QStringLiteral("、")));
}

// The unbalanced note is added only to the two saved outcomes. A cancel gives an empty text, which
// leaves the caller nothing to show.
QString reportExportMessage(const ReportExportResult& result) {
    const QString unbalanced = unbalancedSheetsNote(result.unbalancedSheets, {});
    switch (result.status) {
        case ReportExportStatus::Complete:
            return DoneMessage + QStringLiteral("\r\n") + QDir::toNativeSeparators(result.path) + unbalanced;
        case ReportExportStatus::Incomplete: {
            QString message =
                QStringLiteral("提示：已导出 %1 张报表到新文件“%2”，以下 %3 张报表未能生成，未导出：")
                    .arg(result.exportedSheets.size())
                    .arg(QDir::toNativeSeparators(result.path))
                    .arg(result.failed.size());
            return message + failedStatementLines(result.failed) + unbalanced;
        }
        case ReportExportStatus::Cancelled:
            return {};
        case ReportExportStatus::Failed:
            return result.failure + failedStatementLines(result.failed);
    }
    return result.failure;
}

QString reportExportPath(const QString& folder, const QDateTime& now) {
    return exportFilePath(folder, QStringLiteral("报表导出"), now);
}

}  // namespace statements
