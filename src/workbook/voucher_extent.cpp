#include "workbook/voucher_extent.h"

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/data_error.h"
#include "workbook/voucher_date.h"

namespace lanhe {

namespace {

constexpr int kFirstVoucherRow = 3;
constexpr int kDateColumn = 1;

QString notADateMessage(const QString& sheet, int row, const spreadsheet::CellValue& cell) {
    return QStringLiteral("提示：%1的“%2”不是日期，无法确定凭证的年度和月份。请改正该单元格后再试。")
        .arg(workbook::cellPlace(sheet, row, kDateColumn), cell.asText());
}

}  // namespace

std::variant<VoucherExtent, QString> measureVoucherSheet(spreadsheet::Worksheet& voucherSheet,
                                                         const QDate& today) {
    const QString sheetName = voucherSheet.name();
    VoucherExtent extent;
    extent.voucherUsedRows = voucherSheet.lastUsedRow();
    if (extent.voucherUsedRows == 0) {
        return QStringLiteral("提示：工作表“%1”是空的，连标题行也没有，无法读取凭证。").arg(sheetName);
    }

    // Column A in one block; the rows above the vouchers come along so that row numbers index directly.
    const spreadsheet::CellBlock dates =
        voucherSheet.range(spreadsheet::RangeAddress{1, kDateColumn, extent.voucherUsedRows, kDateColumn})
            .values();

    extent.lastDatedRow = kFirstVoucherRow - 1;
    for (int row = extent.voucherUsedRows; row >= kFirstVoucherRow; --row) {
        if (!dates.at(row, 1).isEmpty()) {
            extent.lastDatedRow = row;
            break;
        }
    }

    const bool hasVouchers =
        extent.voucherUsedRows >= kFirstVoucherRow && !dates.at(kFirstVoucherRow, 1).isEmpty();
    if (!hasVouchers) {
        extent.voucherLastRow = 0;
        extent.firstVoucherYear = today.year();
        extent.lastVoucherYear = today.year();
        extent.lastVoucherMonth = today.month();
        return extent;
    }

    const spreadsheet::CellValue& lastDate = dates.at(extent.lastDatedRow, 1);
    const std::optional<VoucherMonth> last = voucherMonth(lastDate);
    if (!last)
        return notADateMessage(sheetName, extent.lastDatedRow, lastDate);
    const spreadsheet::CellValue& firstDate = dates.at(kFirstVoucherRow, 1);
    const std::optional<VoucherMonth> first = voucherMonth(firstDate);
    if (!first)
        return notADateMessage(sheetName, kFirstVoucherRow, firstDate);

    extent.voucherLastRow = extent.lastDatedRow;
    extent.firstVoucherYear = first->year;
    extent.lastVoucherYear = last->year;
    extent.lastVoucherMonth = last->month;
    return extent;
}

}  // namespace lanhe
