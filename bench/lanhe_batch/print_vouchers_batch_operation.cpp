#include "print_vouchers_batch_operation.h"
#include "batch_binding.h"

#include <QRegularExpression>
#include <cstdio>
#include <optional>

#include "platform/spreadsheet/embedded/viewer/sheet_pdf_export.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/session.h"
#include "vouchers/voucher_print_run.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

struct Month {
    int year = 0;
    int month = 0;
};

Month periodOf(const BatchArguments& arguments, const lanhe::BindingState& binding) {
    if (!arguments.options.contains(QStringLiteral("period")))
        return {binding.lastVoucherYear, binding.lastVoucherMonth};
    const QString text = arguments.options.value(QStringLiteral("period"));
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    const int month = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (month < 1 || month > 12)
        throw SpreadsheetError(QStringLiteral("--period 须为“年-月”，例如 2024-01：“%1”。").arg(text));
    return {match.captured(1).toInt(), month};
}

// Selects the month's voucher lines on "凭证表", as a user would before printing them.
void selectMonth(spreadsheet::Workbook& workbook, const Month& period) {
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
    const spreadsheet::CellBlock block = workbook::readSheetBlock(vouchers, 1);
    int first = 0;
    int last = 0;
    for (int row = workbook::VoucherFirstDataRow; row <= block.rows(); ++row) {
        const std::optional<lanhe::VoucherMonth> month = lanhe::voucherMonth(block.at(row, 1));
        if (month && month->year == period.year && month->month == period.month) {
            first = first == 0 ? row : first;
            last = row;
        }
    }
    if (first == 0)
        throw SpreadsheetError(
            QStringLiteral("凭证表中没有 %1 年 %2 月的凭证。").arg(period.year).arg(period.month));
    vouchers.range(spreadsheet::RangeAddress{first, 1, last, 1}).select();
}

// Answers the question on printing more than 200 lines with OK, as a user who wants the whole month; every
// other message goes on to the console as before.
class LongSelectionAccepted final : public ui::MessageSink {
  public:
    ui::Answer show(const QString& text, const QString& title, ui::Buttons buttons) override {
        if (text == vouchers::longSelectionQuestion())
            return ui::Answer::Ok;
        return console_.show(text, title, buttons);
    }

  private:
    ui::ConsoleMessages console_;
};

}  // namespace

void printVouchers(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                   const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    if (arguments.options.contains(QStringLiteral("paper-style"))) {
        const int style = wholeNumberOption(arguments, QStringLiteral("paper-style"), 1, 7, 1);
        lanhe::writeInfoCell(workbook.sheetNamed(workbook::InfoSheet.toString()),
                             workbook::InfoSetting::VoucherPaperStyle, spreadsheet::CellValue::number(style));
    }
    selectMonth(workbook, periodOf(arguments, session.binding));
    LongSelectionAccepted accepting;
    std::optional<ui::ScopedMessageSink> longSelection;
    if (arguments.options.contains(QStringLiteral("long-selection")))
        longSelection.emplace(accepting);
    const vouchers::VoucherPrintResult result =
        vouchers::buildVoucherPrintSheet(session, workbook, vouchers::PrintBuild::Preview, {});
    if (result.outcome != vouchers::VoucherPrintOutcome::Built)
        throw SpreadsheetError(QStringLiteral("未生成凭证打印表。"));
    const int pages = embedded::viewer::printSheetToPdf(
        workbook.sheetNamed(workbook::VoucherPrintSheet.toString()), arguments.output);
    std::printf("voucher pages: %d, printed pages: %d\n", result.pageCount, pages);
}

const std::vector<BatchOption>& printVouchersBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"paper-style", "STYLE", "print-vouchers: the paper style 1 to 7 (info cell C22) to print on"},
        {"long-selection", nullptr,
         "print-vouchers: answer OK when the month has more than 200 lines (without it: Cancel, nothing "
         "printed)"},
    };
    return options;
}

bool operationPaints(const QString& name) {
    return name == QLatin1String("print-vouchers");
}

}  // namespace batch
