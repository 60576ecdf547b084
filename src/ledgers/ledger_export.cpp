#include "ledgers/ledger_export.h"

#include "ledgers/account_voucher_lines.h"
#include "ledgers/ledger_engine.h"
#include "ledgers/ledger_export_sheets.h"
#include "ledgers/ledger_sheet_layout.h"
#include "ledgers/ledger_sheet_writer.h"
#include "ledgers/ledger_source_sheets.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/staged_output_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <utility>
#include <variant>

namespace ledgers {
namespace {

using spreadsheet::SpreadsheetError;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

const QString ExportFileStem = QStringLiteral("03打印用明细账");
const QString ExportFileSuffix = QStringLiteral(".xlsx");

// The print workbook while it is filled: closed unsaved however the export stops, unless it is kept.
class PrintWorkbook {
  public:
    explicit PrintWorkbook(spreadsheet::Application& application) : workbook_(application.addWorkbook()) {}
    ~PrintWorkbook() {
        if (workbook_ == nullptr)
            return;
        try {
            workbook_->close(false);
        } catch (const SpreadsheetError&) {
            // Closing without saving fails only for a workbook already closed: nothing is left behind.
        }
    }
    PrintWorkbook(const PrintWorkbook&) = delete;
    PrintWorkbook& operator=(const PrintWorkbook&) = delete;

    Workbook& workbook() const { return *workbook_; }
    Workbook* keep() { return std::exchange(workbook_, nullptr); }

  private:
    Workbook* workbook_;
};

// The ledger templates go into the print workbook once, hidden; the ledgers are copied from them there and
// the templates go again before the workbook is saved.
std::vector<Worksheet*> copyLedgerTemplates(const Workbook& accountSet, Workbook& print) {
    std::vector<Worksheet*> copies;
    for (const QStringView name : {workbook::LedgerTemplate, workbook::QuantityLedgerTemplate}) {
        Worksheet* source = accountSet.findSheet(name.toString());
        // A missing template is reported by each ledger that needs it.
        if (source == nullptr)
            continue;
        Worksheet* copy = source->copy(print.sheetAt(print.sheetCount()), spreadsheet::Placement::After);
        copy->setName(name.toString());
        copy->setVisibility(spreadsheet::SheetVisibility::Hidden);
        copies.push_back(copy);
    }
    return copies;
}

LedgerRequest exportRequest(const LedgerExportJob& job, const ExportLedgerFormats& formats,
                            const QString& entry) {
    LedgerRequest request = ledgerRequest(job.options, entry);
    request.format = formats.formatOf(entry);
    request.auxMode = AuxLedgerMode::NoAuxLedger;
    request.auxItem.reset();
    return request;
}

// Writes one account's ledger after the active sheet of the print workbook: the sheet's name, or the
// message that says why there is none.
std::variant<QString, FailedLedger> writeLedger(Workbook& print, const LedgerRequest& request,
                                                const LedgerSources& sources, int chartLastRow,
                                                const QString& entry) {
    const LedgerOutcome computed = computeLedger(request, sources);
    if (const workbook::DataError* error = std::get_if<workbook::DataError>(&computed))
        return FailedLedger{entry, error->message};
    const LedgerResult& result = std::get<LedgerResult>(computed);
    lanhe::StagedOutputSheet staged(
        print, lanhe::outputRequest(ledgerSheetName(result.format), ledgerTemplateName(result.format)),
        lanhe::StagingName::WorkingCopy);
    if (staged.sheet() == nullptr)
        return FailedLedger{entry, staged.failure()};
    spreadsheet::Worksheet& sheet = *staged.sheet();
    if (usesQuantitySheet(result.format)) {
        writeQuantityLedgerSheet(sheet, result);
    } else {
        LedgerSheetOptions options;
        options.exportingAllLedgers = true;
        options.chartLastRow = chartLastRow;
        writeLedgerSheet(sheet, result, options);
    }
    staged.commit();
    const QString name = ledgerSheetNameFor(print, entry);
    sheet.setName(name);
    sheet.cell(sheet_layout::FirstLedgerRow, 1).select();
    return name;
}

// The accounts of the entries as the ledger engine looks them up: digits only.
QStringList accountCodesOf(const QStringList& entries) {
    QStringList codes;
    for (const QString& entry : entries) {
        const auto digits =
            workbook::codeDigitsFromCell(spreadsheet::CellValue::text(accountCodeOfEntry(entry)));
        if (digits)
            codes << *digits;
    }
    return codes;
}

LedgerExportResult failed(QString message) {
    LedgerExportResult result;
    result.status = LedgerExportStatus::Failed;
    result.failure = std::move(message);
    return result;
}

bool carryOn(const LedgerExportProgress& progress, int done, int total, const QString& entry) {
    return !progress || progress(done, total, entry);
}

}  // namespace

LedgerExportResult exportAllLedgers(spreadsheet::Application& application, const Workbook& accountSet,
                                    const LedgerExportJob& job, const LedgerExportProgress& progress) {
    for (const QStringView required : {workbook::ChartSheet, workbook::VoucherSheet}) {
        if (accountSet.findSheet(required.toString()) == nullptr)
            return failed(QStringLiteral("提示：账套文件中缺少工作表“%1”，无法导出明细账。").arg(required));
    }
    const int total = static_cast<int>(job.accountEntries.size());
    LedgerExportResult result;
    try {
        const workbook::DataResult<LedgerSourceSheets> viewed = LedgerSourceSheets::viewFrom(accountSet);
        if (!viewed)
            return failed(viewed.error().message);
        const LedgerSourceSheets& sheets = *viewed;
        LedgerSources sources = sheets.sources(job.voucherSpan, job.unitName);
        // One pass over the voucher lines for every ledger, instead of one per account.
        const AccountVoucherLines accountLines(sources.vouchers, accountCodesOf(job.accountEntries));
        sources.accountLines = &accountLines;
        const ExportLedgerFormats formats(sheets.chart());

        PrintWorkbook print(application);
        Workbook& workbook = print.workbook();
        Worksheet& index = workbook.sheetAt(1);
        index.setName(LedgerIndexSheet.toString());
        const std::vector<Worksheet*> templates = copyLedgerTemplates(accountSet, workbook);
        index.activate();

        std::vector<ExportedLedger> exported;
        for (int i = 0; i < total; ++i) {
            const QString& entry = job.accountEntries[i];
            if (!carryOn(progress, i, total, entry)) {
                result.status = LedgerExportStatus::Cancelled;
                return result;
            }
            const LedgerRequest request = exportRequest(job, formats, entry);
            try {
                auto written = writeLedger(workbook, request, sources, sheets.chart().rows(), entry);
                if (const FailedLedger* failure = std::get_if<FailedLedger>(&written)) {
                    result.failedLedgers.push_back(*failure);
                    continue;
                }
                const QString& sheetName = std::get<QString>(written);
                exported.push_back({entry, sheetName, request.format});
                workbook.sheetNamed(sheetName).activate();
            } catch (const SpreadsheetError& error) {
                result.failedLedgers.push_back({entry, error.message()});
            }
        }
        if (!carryOn(progress, total, total, {})) {
            result.status = LedgerExportStatus::Cancelled;
            return result;
        }

        for (Worksheet* templateSheet : templates)
            templateSheet->remove();
        writeLedgerIndexSheet(index, exported, job.unitName, ledgerYearCaption(job.options.years));
        index.activate();
        index.cell(1, 1).select();
        workbook.saveAs(job.outputPath);

        result.writtenLedgers = static_cast<int>(exported.size());
        result.path = job.outputPath;
        result.status =
            result.failedLedgers.empty() ? LedgerExportStatus::Complete : LedgerExportStatus::Incomplete;
        result.workbook = print.keep();
        return result;
    } catch (const SpreadsheetError& error) {
        return failed(QStringLiteral("提示：导出明细账时出错，未生成明细账文件：%1").arg(error.message()));
    }
}

QString ledgerExportMessage(const LedgerExportResult& result) {
    switch (result.status) {
        case LedgerExportStatus::Complete:
            return QStringLiteral("导出全部明细账到新文件完成，新导出明细账文件和账套文件保存在同一文件夹。");
        case LedgerExportStatus::Incomplete: {
            QString message =
                QStringLiteral("提示：已导出 %1 个明细账到新文件“%2”，以下 %3 个科目的明细账未能导出：")
                    .arg(result.writtenLedgers)
                    .arg(QFileInfo(result.path).fileName())
                    .arg(result.failedLedgers.size());
            for (const FailedLedger& failure : result.failedLedgers)
                message +=
                    QStringLiteral("\r\n%1：%2").arg(failure.accountEntry.simplified(), failure.reason);
            return message;
        }
        case LedgerExportStatus::Cancelled:
            return {};
        case LedgerExportStatus::Failed:
            return result.failure;
    }
    return result.failure;
}

QString ledgerExportPath(const QString& folder, const QDateTime& now) {
    const QDir dir(folder);
    const QString stem = ExportFileStem + now.toString(QStringLiteral("yyyyMMddhhmmss"));
    QString path = dir.filePath(stem + ExportFileSuffix);
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(copy).arg(ExportFileSuffix));
    return path;
}

}  // namespace ledgers
