/*
 * Runs the import from the entry check to the closing message. runImportCommand opens an operation
 * frame and passes its workbook to importBooks, which confirms and then runs the trial-balance
 * stage before the journal stage. Both stages add to one ImportOutcome, and an empty failures list
 * at the end is what makes the import complete. The chart comes first because the voucher rows
 * take their account names from it.
 */
#include "migration/import_run.h"

#include <algorithm>

#include "migration/import_header.h"
#include "migration/import_messages.h"
#include "migration/imported_chart_writer.h"
#include "migration/imported_voucher_writer.h"
#include "migration/journal_reading.h"
#include "migration/trial_balance_reading.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"

namespace migration {
namespace {

using spreadsheet::CellBlock;

// How many rows of problems the closing summary names before it only counts the rest.
constexpr int SummaryProblemRows = 20;

void showAll(const QStringList& messages) {
    for (const QString& message : messages)
        ui::MessageBox(message);
}

// Each problem becomes one line of place, full-width colon and message, added after the lines
// already in failures.
void addProblems(QStringList& failures, const std::vector<workbook::DataError>& problems) {
    for (const workbook::DataError& problem : problems)
        failures.append(workbook::cellPlace(problem.sheet, problem.row, problem.column) +
                        QStringLiteral("：") + problem.message);
}

// Maps each first-level code of the standard's template sheet to its name, category and direction,
// for the classifier. A template that cannot be read gives an empty map, not a failure, so the
// trial balance is still read.
StandardChart standardChart(spreadsheet::Workbook& workbook, int standardCode) {
    StandardChart chart;
    const std::optional<CellBlock> block = workbook::readSheetBlock(
        workbook, workbook::chartTemplateSheet(workbook::standardFromCode(standardCode)),
        workbook::columnNumber(workbook::ChartColumn::Direction));
    if (!block)
        return chart;
    using workbook::ChartColumn;
    for (int row = workbook::ChartFirstDataRow; row <= block->rows(); ++row) {
        const auto text = [&](ChartColumn column) {
            return workbook::cellText(block->at(row, workbook::columnNumber(column))).trimmed();
        };
        // Only codes of exactly FirstLevelCodeDigits characters after trimming are taken, so
        // sub-accounts and blank rows drop out.
        const QString code = text(ChartColumn::Code);
        if (code.size() == workbook::FirstLevelCodeDigits)
            chart.insert(
                code, {text(ChartColumn::Name), {text(ChartColumn::Category), text(ChartColumn::Direction)}});
    }
    return chart;
}

// Replaces the chart from the trial balance. Three cases leave the old chart as it was, each with
// a summary line: no source sheet, no code column, no accounts. The account count is set only
// after the write, so it stays 0 in those cases and when the write throws.
void importTrialBalance(spreadsheet::Workbook& workbook, int standardCode, const ImportFollowUps& followUps,
                        ImportOutcome& outcome) {
    const std::optional<CellBlock> source =
        workbook::readSheetBlock(workbook, workbook::BalanceImportSheet, ExportColumnCount);
    if (!source) {
        ui::MessageBox(missingBalanceSheetMessage());
        outcome.failures.append(QStringLiteral("科目设置表未导入：未找到【余额表导入用】工作表。"));
        return;
    }
    AccountClassifier classifier(standardChart(workbook, standardCode));
    const TrialBalanceReading reading = readTrialBalance(*source, classifier);
    showAll(reading.headerMessages);
    if (reading.stopped) {
        outcome.failures.append(QStringLiteral("科目设置表未导入：余额表中未识别到科目编码列。"));
        return;
    }
    // Missing columns do not stop this stage, but the line keeps failures from being empty, so the
    // import is not announced as complete.
    if (!reading.headerMessages.isEmpty())
        outcome.failures.append(QStringLiteral("余额表有未识别的列，相应内容未导入（见导入中的提示）。"));
    addProblems(outcome.failures, reading.problems);
    if (reading.accounts.empty()) {
        // A chart of no accounts would leave the account set without one; the old chart stays.
        outcome.failures.append(
            QStringLiteral("科目设置表未导入：余额表中没有可导入的科目，原科目设置表保持不变。"));
        return;
    }
    outcome.failures += WriteImportedChart(workbook, reading.accounts, standardCode, followUps);
    outcome.accounts = static_cast<int>(reading.accounts.size());
}

void importJournal(spreadsheet::Workbook& workbook, const ImportFollowUps& followUps,
                   ImportOutcome& outcome) {
    // Read in place: the journal is read whole before the voucher sheet is written.
    const std::optional<spreadsheet::CellBlockView> source =
        workbook::viewSheetBlock(workbook, workbook::JournalImportSheet, ExportColumnCount);
    if (!source) {
        ui::MessageBox(missingJournalSheetMessage());
        outcome.failures.append(QStringLiteral("凭证未导入：未找到【序时账导入用】工作表。"));
        return;
    }
    const JournalReading reading = readJournal(*source);
    showAll(reading.messages);
    if (reading.stopped) {
        // readJournal appends its reason immediately before it sets stopped, so the last message
        // is the one that explains the stop, and the list is not empty here.
        outcome.failures.append(QStringLiteral("凭证未导入：") + reading.messages.back());
        return;
    }
    if (!reading.messages.isEmpty())
        outcome.failures.append(QStringLiteral("序时账有未识别的列，相应内容未导入（见导入中的提示）。"));
    addProblems(outcome.failures, reading.problems);
    // importBooks made the same check before its question. This one looks again directly before
    // the write, after the chart stage and its follow-ups have run.
    if (voucherSheetHoldsData(workbook)) {
        ui::MessageBox(journalVoucherSheetNotEmptyMessage());
        outcome.failures.append(QStringLiteral("凭证未导入：凭证表中已有数据。"));
        return;
    }
    // With no lines the writer leaves the sheet alone and returns the header row, 2. The
    // follow-ups still run, and the name refresh then gets a last row above its first row, 3.
    const int lastRow = WriteImportedVouchers(workbook, reading.lines);
    outcome.voucherLines = static_cast<int>(reading.lines.size());
    // An empty function counts as false, so a caller can switch a follow-up off; calling an empty
    // one would throw std::bad_function_call.
    if (followUps.voucherFormatRepair)
        outcome.failures += followUps.voucherFormatRepair(workbook);
    if (followUps.accountNameRefresh)
        outcome.failures += followUps.accountNameRefresh(workbook, lastRow);
}

}  // namespace

QString importSummaryMessage(const QStringList& failures) {
    // mid returns the whole list when it is shorter than the limit. With 23 failures the message
    // names the first 20 and adds a line saying that 3 more are not listed.
    QStringList lines = failures.mid(0, SummaryProblemRows);
    if (failures.size() > SummaryProblemRows)
        lines.append(QStringLiteral("……另有 %1 处未列出。").arg(failures.size() - SummaryProblemRows));
    return QStringLiteral("导入未全部完成，以下内容未导入或需要检查：\n") + lines.join(QLatin1Char('\n'));
}

ImportOutcome importBooks(spreadsheet::Workbook& workbook, int standardCode, const ImportLinks& links,
                          const ImportFollowUps& followUps) {
    ImportOutcome outcome;
    if (voucherSheetHoldsData(workbook)) {
        ui::MessageBox(voucherSheetNotEmptyMessage());
        return outcome;
    }
    // Anything but Yes leaves with started still false, before either stage has touched the
    // workbook.
    if (ui::MessageBox(importConfirmQuestion(), ui::Buttons::YesNo, QStringLiteral("提示"), ui::Answer::No) !=
        ui::Answer::Yes)
        return outcome;
    // Lets the caller tell an import that ran from one that was refused or declined, since both of
    // those also return with complete false.
    outcome.started = true;
    if (links.hideStagingWindow)
        links.hideStagingWindow();
    ui::MessageBox(importStartMessage());
    // A stage the spreadsheet refuses is told in the summary, and the next stage still runs.
    try {
        // The outcome is passed by reference, so lines added before an exception survive it and
        // still reach the summary. Exceptions of other types are not caught here.
        importTrialBalance(workbook, standardCode, followUps, outcome);
    } catch (const spreadsheet::SpreadsheetError& error) {
        outcome.failures.append(QStringLiteral("导入余额表时出错：") + error.message());
    }
    try {
        importJournal(workbook, followUps, outcome);
    } catch (const spreadsheet::SpreadsheetError& error) {
        outcome.failures.append(QStringLiteral("导入序时账时出错：") + error.message());
    }
    // Completeness rests on failures alone: findings of the repairs count as much as rows left
    // out, while a journal without lines adds nothing by itself.
    outcome.complete = outcome.failures.isEmpty();
    ui::MessageBox(outcome.complete ? importDoneMessage() : importSummaryMessage(outcome.failures));
    return outcome;
}

ImportOutcome runImportCommand(lanhe::Session& session, const ImportLinks& links,
                               const ImportFollowUps& followUps) {
    // The frame must live until importBooks returns, because the workbook reference comes from it.
    // It is opened with bind off, and the standard is taken from the binding the session already
    // holds.
    lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
    // The caller gets a default outcome: started false and no failures, the same as for a declined
    // import.
    if (!frame.ready())
        return {};
    return importBooks(frame.workbook(), session.binding.currentStandard, links, followUps);
}

}  // namespace migration
