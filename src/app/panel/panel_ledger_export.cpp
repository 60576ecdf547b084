/*
 * Exports the ledgers of the used accounts into a new workbook, from the opening prompt to the
 * closing message. Once the user agrees, an operation frame supplies the account set, exportJob
 * gathers accounts, options, voucher span and output path from it and the session, and the
 * exporter runs under a progress window. The frame is finished before the result message appears,
 * and a workbook that was made is activated before that and brought to the front after it.
 */
#include "app/panel/panel_ledger_export.h"

#include <QDateTime>

#include "app/panel/main_panel_form9000.h"
#include "ledgers/ledger_export.h"
#include "ledgers/windows/account_list.h"
#include "ledgers/windows/books_tab_sheets.h"
#include "ledgers/windows/ledger_export_progress.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"

namespace lanhe {
namespace {

// The export prints the accounts the used-accounts list shows, whatever the list shows right now, so the
// books tab's choice (and info cell C38) stays as the user left it.
QStringList usedAccountEntries(const spreadsheet::Workbook& workbook) {
    // The chart is read once and serves twice: to mark the accounts that voucher codes use, and to
    // build the entries from those marks.
    const spreadsheet::CellBlock chart = readChartBlock(workbook);
    const UsedAccounts used = markUsedAccounts(chart, readVoucherCodes(workbook));
    // Only the first bad voucher row is reported, and the list is still built afterwards, so bad
    // rows do not stop the export.
    if (!used.badVoucherRows.empty())
        ui::MessageBox(badVoucherCodeMessage(used.badVoucherRows.front()));
    return accountEntries(chart, used, true);
}

ledgers::LedgerExportJob exportJob(const Session& session, const spreadsheet::Workbook& workbook) {
    const BindingState& binding = session.binding;
    ledgers::LedgerExportJob job;
    job.accountEntries = usedAccountEntries(workbook);
    job.options = session.ledgerOptions;
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    // Before the books tab has read C33 and C34 the ledgers cover the voucher years.
    if (job.options.years.startYear == 0)
        job.options.years = {binding.firstVoucherYear, binding.lastVoucherYear};
    job.unitName = binding.currentUnitName;
    // Relies on the caller having turned away a workbook with an empty path; the current time also
    // goes into the path.
    job.outputPath = ledgers::ledgerExportPath(workbook.path(), QDateTime::currentDateTime());
    return job;
}

}  // namespace

QString ledgerExportPrompt() {
    const QStringList lines = {
        QStringLiteral("1、本功能会自动生成一个带目录的独立excel明细账打印文件。"),
        QStringLiteral("2、生成的打印文件保存在数据文件所在的文件夹中,完成后会自动打开。"),
        QStringLiteral("3、具体打印操作请在生成的新文件中执行。"),
        QStringLiteral("4、导出过程中可随时点击“取消”停止，停止后不会生成文件，账套文件不会有任何改动。"),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
}

void runPanelLedgerExport(Session& session, QWidget* parent) {
    // Any answer but OK leaves before the frame is opened, so the account set is not touched.
    if (ui::MessageBox(ledgerExportPrompt(), ui::Buttons::OkCancel, LedgerExportPromptTitle) !=
        ui::Answer::Ok)
        return;
    // The export only reads the account set: its file stays exactly as it was.
    OperationFrame frame(session,
                         {.bind = false, .reportMissingWorkbook = true, .saveChangedWorkbooks = false});
    if (!frame.ready())
        return;
    spreadsheet::Workbook& accountSet = frame.workbook();
    if (accountSet.path().isEmpty()) {
        // The frame is finished before the message waits for the user, here as on the normal way
        // out.
        frame.finish();
        ui::MessageBox(
            QStringLiteral("提示：账套文件尚未保存到磁盘，无法确定明细账文件的保存位置，请先保存账套文件。"));
        return;
    }

    ledgers::LedgerExportResult result;
    try {
        // The job is built before the progress window exists, so a message about bad voucher rows
        // does not compete with it.
        const ledgers::LedgerExportJob job = exportJob(session, accountSet);
        // Lives only inside the try block, so the window is destroyed before the result message,
        // also when the export throws.
        LedgerExportProgressWindow progress(parent);
        // The exporter calls back with its progress, and the window's answer is returned to it.
        result = ledgers::exportAllLedgers(frame.application(), accountSet, job,
                                           [&progress](int done, int total, const QString& next) {
                                               return progress.advance(done, total, next);
                                           });
    } catch (const spreadsheet::SpreadsheetError& error) {
        // A spreadsheet error becomes an ordinary failed result, so both outcomes share the
        // closing steps below.
        result.status = ledgers::LedgerExportStatus::Failed;
        result.failure = error.message();
    }
    if (result.workbook != nullptr)
        result.workbook->activate();
    // Fetched while the frame is still open, because it is needed after finish.
    spreadsheet::Application& application = frame.application();
    frame.finish();
    if (result.workbook != nullptr)
        application.bringToFront();
    // An empty message means there is nothing to tell, and no box is shown.
    if (const QString message = ledgers::ledgerExportMessage(result); !message.isEmpty())
        ui::MessageBox(message);
}

void Form9000::Label69_Click() {
    runPanelLedgerExport(session_, this);
}

}  // namespace lanhe
