/*
 * Builds the voucher print sheet from the selection on the voucher sheet, then shows it or sends
 * it to the printer. Both entry points go through runFramed, which opens the operation frame
 * around buildVoucherPrintSheet and settles it by the outcome. The build reads the settings, binds
 * the selection, copies the print template, computes the layout and only then writes and finishes
 * the pages. PrintBuild decides where preview and one-click print part ways. A SpreadsheetError
 * raised in the build ends in a message box and a default result, not in an exception for the
 * caller.
 */
#include "vouchers/voucher_print_run.h"

#include <QRegularExpression>
#include <optional>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "vouchers/voucher_print_layout.h"
#include "vouchers/voucher_print_sheet.h"
#include "workbook/cell_readers.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

using spreadsheet::SpreadsheetError;
using spreadsheet::Worksheet;
using workbook::InfoSetting;

struct PrintSettings {
    PaperStyle style;
    std::array<QString, 5> signatories;
    bool removeBrandText = false;
};

PrintSettings readPrintSettings(spreadsheet::Workbook& workbook) {
    Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
    PrintSettings settings;
    // The order must match the labels that signatoryLine prints by position, and the loop needs
    // one setting here for each place in signatories.
    const InfoSetting names[] = {InfoSetting::FinanceHeadName, InfoSetting::BookkeeperName,
                                 InfoSetting::ReviewerName, InfoSetting::CashierName,
                                 InfoSetting::VoucherPreparerName};
    for (std::size_t index = 0; index < settings.signatories.size(); ++index)
        settings.signatories[index] = lanhe::readInfoCell(info, names[index]).asText();
    // A cell that gives no whole number compares unequal to 1, so only a 1 switches this on.
    settings.removeBrandText =
        workbook::wholeNumberFromCell(lanhe::readInfoCell(info, InfoSetting::PrintWithoutBrandText)) == 1;
    settings.style = paperStyleFromCell(lanhe::readInfoCell(info, InfoSetting::VoucherPaperStyle));
    return settings;
}

// The fresh print sheet goes again when the build fails half-way, so no half-filled sheet is left behind.
class PrintSheetUnderConstruction {
  public:
    explicit PrintSheetUnderConstruction(Worksheet& sheet) : sheet_(&sheet) {}
    ~PrintSheetUnderConstruction() {
        if (sheet_ == nullptr)
            return;
        // An exception leaving a destructor would end the program, so a failed removal has to be
        // caught here.
        try {
            sheet_->remove();
        } catch (const SpreadsheetError&) {
            // Deliberately passed over: the failure that brought us here is the one to report.
        }
    }
    // Two guards on one sheet would both try to remove it.
    PrintSheetUnderConstruction(const PrintSheetUnderConstruction&) = delete;
    PrintSheetUnderConstruction& operator=(const PrintSheetUnderConstruction&) = delete;
    void keep() { sheet_ = nullptr; }

  private:
    Worksheet* sheet_;
};

// Without a PDF link there is nothing to offer, so the failure is only told.
void offerPdf(Worksheet& sheet, const VoucherPrintLinks& links, const QString& reason) {
    if (!links.saveAsPdf) {
        ui::MessageBox(printSheetFailedMessage(reason), ui::Buttons::Ok, printRunTitle());
        return;
    }
    if (ui::MessageBox(printFailedOfferPdfMessage(reason), ui::Buttons::YesNo, printRunTitle()) ==
        ui::Answer::Yes)
        links.saveAsPdf(sheet);
}

VoucherPrintResult runFramed(lanhe::Session& session, const VoucherPrintLinks& links, PrintBuild build) {
    if (links.foldAwayPanel)
        links.foldAwayPanel();
    lanhe::OperationFrame frame(session, {.bind = true, .reportMissingWorkbook = true});
    if (!frame.ready())
        return {};
    const VoucherPrintResult result = buildVoucherPrintSheet(session, frame.workbook(), build, links);
    // Only NotRun fails the frame; a cancelled run, an empty selection or a failed printout does
    // not.
    if (result.outcome == VoucherPrintOutcome::NotRun) {
        frame.fail();
        return result;
    }
    // The preview leaves the spreadsheet in front, also with its empty sheet after the no-data message.
    if (build == PrintBuild::Preview &&
        (result.outcome == VoucherPrintOutcome::Built || result.outcome == VoucherPrintOutcome::NoData)) {
        spreadsheet::Application& application = frame.application();
        // The frame is finished before the window is raised, so an error in raising it comes after
        // the operation is settled.
        frame.finish();
        try {
            application.bringToFront();
        } catch (...) {
            // Deliberately passed over: the sheet is built; only bringing its window up failed.
        }
    }
    return result;
}

}  // namespace

VoucherPrintResult buildVoucherPrintSheet(lanhe::Session& session, spreadsheet::Workbook& workbook,
                                          PrintBuild build, const VoucherPrintLinks& links) {
    const bool preview = build == PrintBuild::Preview;
    try {
        const PrintSettings settings = readPrintSettings(workbook);
        // Stays empty for the one-click print and later becomes the null pointer that turns extra
        // columns off. In the preview a chart that cannot be read as a block gives an empty map
        // instead, so quantities still print, without a unit.
        std::optional<UnitsByAccount> units;
        if (preview)
            units = unitsByAccount(
                workbook::readSheetBlock(workbook, workbook::ChartSheet).value_or(spreadsheet::CellBlock()));

        // The selection counts on "凭证表", whatever sheet was in front at the click.
        Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
        vouchers.activate();
        if (const lanhe::AttachResult bound = lanhe::AttachWorkbook(session); !bound) {
            ui::MessageBox(bound.message);
            return {};
        }
        // A copy, so the row numbers used below stay the same even if the session's binding
        // changes while sheets are added and activated.
        const lanhe::BindingState binding = session.binding;
        // Lines below a gap would be left out of the vouchers printed without a word.
        if (const std::optional<workbook::VoucherGap> gap = workbook::findVoucherGap(
                workbook::viewSheetBlock(vouchers, workbook::columnNumber(workbook::VoucherColumn::Date)))) {
            ui::MessageBox(workbook::voucherGapError(*gap).message);
            return {};
        }

        // The former print sheet goes only now, so a failed binding or a gap in the vouchers
        // leaves it standing.
        removeVoucherPrintSheet(workbook);
        Worksheet& printSheet = copyVoucherPrintTemplate(workbook, settings.style);
        // Until keep() is called, an exception removes the copy, and unwinding does so before the
        // handler at the end shows its message.
        PrintSheetUnderConstruction underConstruction(printSheet);
        if (!preview)
            vouchers.activate();

        // Read in place: only the print sheet is written until the layout is done.
        const spreadsheet::CellBlockView block =
            workbook::viewSheetBlock(vouchers, workbook::columnNumber(workbook::VoucherColumn::FormatMarker));
        const VoucherLineCounts counts(block, binding.voucherUsedRows);
        const std::optional<VoucherRows> rows =
            selectedVoucherRows(block, counts, binding.selectionFirstRow, binding.selectionLastRow,
                                binding.voucherUsedRows, binding.voucherLastRow, build);
        if (!rows) {
            // A selection without voucher lines is no error: the emptied sheet stays, and NoData
            // lets runFramed still bring the preview forward.
            emptyVoucherPrintSheet(printSheet);
            underConstruction.keep();
            ui::MessageBox(noSelectedVouchersMessage());
            return {VoucherPrintOutcome::NoData, 0};
        }
        // The span is last minus first, so rows 3 to 203 pass and rows 3 to 204 do not.
        if (rows->span() > MaxPrintRowSpan) {
            // Disarmed before the message, so the template copy stays in the workbook after a
            // refusal or a cancel.
            underConstruction.keep();
            if (!preview) {
                ui::MessageBox(longSelectionRefusal(), ui::Buttons::Ok, printRunTitle());
                return {VoucherPrintOutcome::Cancelled, 0};
            }
            if (ui::MessageBox(longSelectionQuestion(), ui::Buttons::OkCancel, printRunTitle()) ==
                ui::Answer::Cancel)
                return {VoucherPrintOutcome::Cancelled, 0};
        }

        if (preview)
            printSheet.activate();
        const VoucherPrintLayout layout = layOutVouchers(
            block, counts, *rows, settings.style, PrintTexts{binding.currentUnitName, settings.signatories},
            units ? &*units : nullptr);
        writeVoucherPages(printSheet, settings.style, layout);
        const int pageCount = static_cast<int>(layout.pages.size());
        if (preview && binding.voucherUsedRows < MaxPrintRowSpan)
            printSheet.cell(TemplateChoiceTipRow, TemplateChoiceTipColumn).setValue(TemplateChoiceTip);
        // Comes after the pages are written. Page breaks are asked for only in the preview, so the
        // one-click print gets none here even with style 7.
        finishVoucherPrintSheet(printSheet, settings.style,
                                {.pageCount = pageCount,
                                 .removeBrandText = settings.removeBrandText,
                                 .pageBreaks = preview && settings.style.pageBreakAfterEveryBlock,
                                 .lastDroppedRow = preview ? PreviewLastDroppedRow : OneClickLastDroppedRow});
        // The sheet is complete, and a failed printout below must leave it in place because it can
        // still be saved as PDF.
        underConstruction.keep();

        if (preview) {
            // G lies just right of the print columns A to F, so the selected cell is outside the
            // forms.
            printSheet.range(QStringLiteral("G1")).select();
            return {VoucherPrintOutcome::Built, pageCount};
        }
        // A try block of its own keeps a printing failure apart from a build failure: the caller
        // gets NotPrinted with the page count. A SpreadsheetError raised while this one is handled
        // still reaches the outer handler.
        try {
            printSheet.printOut(1);
        } catch (const SpreadsheetError& error) {
            vouchers.activate();
            offerPdf(printSheet, links, error.message());
            return {VoucherPrintOutcome::NotPrinted, pageCount};
        }
        vouchers.activate();
        return {VoucherPrintOutcome::Built, pageCount};
    } catch (const SpreadsheetError& error) {
        ui::MessageBox(printSheetFailedMessage(error.message()), ui::Buttons::Ok, printRunTitle());
        return {};
    }
}

VoucherPrintResult runVoucherPrintPreview(lanhe::Session& session, const VoucherPrintLinks& links) {
    return runFramed(session, links, PrintBuild::Preview);
}

VoucherPrintResult runVoucherPrintOut(lanhe::Session& session, const VoucherPrintLinks& links) {
    return runFramed(session, links, PrintBuild::OneClick);
}

QString noSelectedVouchersMessage() {
    return QStringLiteral(
        "提示： 凭证表中当前选中区域无数据，如需要生成打印凭证，请直接在凭证表中选中要生成凭证的数据行。");
}

QString longSelectionQuestion() {
    return QStringLiteral(
        "   你好，需要打印预览的凭证总行数限制建议不要超过200行。\n"
        "   超过后生成的凭证可能会发生没到框线格式等错误。\n"
        "   如果确认要继续生成凭证请点击本页 [确定] 按钮，如需中断后重新从凭证表中选择凭证范围请点击 "
        "[取消]。\n\n");
}

QString longSelectionRefusal() {
    return QStringLiteral(
        "   你好，需要打印预览的凭证总行数限制为不超过200行\n"
        "   请重新选择需要打印的凭证区域，超出限制部分可以重新执行本过程。");
}

QString printRunTitle() {
    return QStringLiteral("澜禾财务软件，运行提示！");
}

// A reason that is itself a message ("提示：……") is told once, under this message's own "提示：".
static QString printFailureReason(const QString& reason) {
    // Matches only at the start and needs a colon or comma, in either width, after the word:
    // "错误提示：X" becomes "X", while a "提示" further on, or one without the mark, stays.
    static const QRegularExpression ownPrefix(QStringLiteral("^\\s*(?:错误)?提示\\s*[：，:,]\\s*"));
    // remove edits the string in place, so it works on a copy of the caller's reason.
    return QString(reason).remove(ownPrefix);
}

QString printSheetFailedMessage(const QString& reason) {
    return QStringLiteral("提示： 凭证打印未能完成：%1").arg(printFailureReason(reason));
}

QString printFailedOfferPdfMessage(const QString& reason) {
    return QStringLiteral("提示： 凭证未能打印：%1\n\n是否将凭证打印表另存为 PDF 文件？")
        .arg(printFailureReason(reason));
}

}  // namespace vouchers
