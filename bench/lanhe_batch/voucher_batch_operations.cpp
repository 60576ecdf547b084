#include "voucher_batch_operations.h"
#include "batch_binding.h"

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/session.h"
#include "vouchers/depreciation.h"
#include "vouchers/generated_voucher.h"
#include "vouchers/generated_voucher_run.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"

#include <QRegularExpression>

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

struct Month {
    int year = 0;
    int month = 0;
};

// "--period 2024-06"; nothing when the option is not given.
std::optional<Month> periodOption(const BatchArguments& arguments) {
    if (!arguments.options.contains(QStringLiteral("period")))
        return std::nullopt;
    const QString text = arguments.options.value(QStringLiteral("period"));
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    const int month = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (month < 1 || month > 12)
        throw SpreadsheetError(QStringLiteral("--period 须为“年-月”，例如 2024-06：“%1”。").arg(text));
    return Month{match.captured(1).toInt(), month};
}

vouchers::VoucherWordChoice infoSheetWord(spreadsheet::Workbook& workbook) {
    spreadsheet::Worksheet* info = workbook.findSheet(workbook::InfoSheet.toString());
    const spreadsheet::CellValue word =
        info != nullptr ? lanhe::readInfoCell(*info, workbook::InfoSetting::VoucherWordPrefix)
                        : spreadsheet::CellValue();
    return {vouchers::voucherWordFromInfo(word), false};
}

void saveOrFail(const vouchers::GeneratedVoucherOutcome& outcome, spreadsheet::Workbook& workbook,
                const BatchArguments& arguments) {
    // Why nothing was written has been told through the message sink already.
    if (!outcome.written)
        throw SpreadsheetError(QStringLiteral("未生成凭证。"));
    workbook.saveAs(arguments.output);
}

}  // namespace

void writeCarryForward(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const Month period = periodOption(arguments).value_or(
        Month{session.binding.lastVoucherYear, session.binding.lastVoucherMonth});
    saveOrFail(
        vouchers::runCarryForward(session, workbook, period.year, period.month, infoSheetWord(workbook)),
        workbook, arguments);
}

void writeDepreciation(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    // The period is the register's report date; a --period that names another month is refused rather
    // than depreciating the wrong month.
    if (const std::optional<Month> period = periodOption(arguments)) {
        spreadsheet::Worksheet* assets = workbook.findSheet(workbook::FixedAssetSheet.toString());
        const spreadsheet::CellValue date =
            assets != nullptr
                ? assets->cell(vouchers::FixedAssetReportDateRow, vouchers::FixedAssetReportDateColumn)
                      .value()
                : spreadsheet::CellValue();
        const QDate reportDate = date.isNumber() ? spreadsheet::dateFromSerial(date.toNumber()) : QDate();
        if (reportDate.isValid() &&
            (reportDate.year() != period->year || reportDate.month() != period->month))
            throw SpreadsheetError(
                QStringLiteral("固定资产表的报表日期（L2）为 %1 年 %2 月，与 --period 不符。")
                    .arg(reportDate.year())
                    .arg(reportDate.month()));
    }
    saveOrFail(vouchers::runDepreciation(workbook, infoSheetWord(workbook)), workbook, arguments);
}

}  // namespace batch
