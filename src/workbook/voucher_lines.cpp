#include "workbook/voucher_lines.h"

#include <QLocale>

#include "workbook/cell_readers.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/sheet_view.h"
#include "workbook/voucher_sheet.h"

namespace workbook {
namespace {

constexpr int kDateColumn = columnNumber(VoucherColumn::Date);

QString monthText(lanhe::VoucherMonth month) {
    return QStringLiteral("%1年%2月").arg(month.year).arg(month.month);
}

QString computationError(QStringView what) {
    return ComputationErrorPrefix.toString() + what.toString() + PleaseMendAndRerun.toString();
}

int lastDatedRow(const spreadsheet::CellBlockView& vouchers) {
    for (int row = vouchers.rows(); row >= VoucherFirstDataRow; --row)
        if (!endsData(cellAt(vouchers, row, kDateColumn)))
            return row;
    return VoucherFirstDataRow - 1;
}

// The gap that begins at an empty date above the last dated row.
VoucherGap gapFrom(const spreadsheet::CellBlockView& vouchers, int firstRow) {
    int lastRow = firstRow;
    while (endsData(cellAt(vouchers, lastRow + 1, kDateColumn)))
        ++lastRow;
    return VoucherGap{firstRow, lastRow};
}

}  // namespace

std::optional<VoucherGap> findVoucherGap(const spreadsheet::CellBlockView& vouchers) {
    const int lastDated = lastDatedRow(vouchers);
    for (int row = VoucherFirstDataRow; row < lastDated; ++row) {
        if (endsData(cellAt(vouchers, row, kDateColumn)))
            return gapFrom(vouchers, row);
    }
    return std::nullopt;
}

std::optional<DataError> voucherLinesError(const spreadsheet::CellBlockView& vouchers) {
    const int lastDated = lastDatedRow(vouchers);
    int previousRow = 0;
    lanhe::VoucherMonth previous;
    // Dates repeat from line to line: a serial read once is not read again.
    double previousSerial = -1;
    for (int row = VoucherFirstDataRow; row <= lastDated; ++row) {
        const spreadsheet::CellValue cell = cellAt(vouchers, row, kDateColumn);
        if (endsData(cell))
            return voucherGapError(gapFrom(vouchers, row));
        if (!cell.isNumber() || cell.toNumber() != previousSerial) {
            const std::optional<lanhe::VoucherMonth> month = lanhe::voucherMonth(cell);
            if (!month)
                return voucherDateError(row, cell);
            if (previousRow > 0 && (month->year < previous.year ||
                                    (month->year == previous.year && month->month < previous.month)))
                return voucherOrderError(row, *month, previousRow, previous);
            previous = *month;
            previousSerial = cell.isNumber() ? cell.toNumber() : -1;
        }
        previousRow = row;
    }
    return std::nullopt;
}

DataError voucherGapError(const VoucherGap& gap) {
    const QString rows = gap.firstRow == gap.lastRow
                             ? QStringLiteral("第 %1 行").arg(gap.firstRow)
                             : QStringLiteral("第 %1 行至第 %2 行").arg(gap.firstRow).arg(gap.lastRow);
    return dataErrorAt(
        VoucherSheet, gap.firstRow, kDateColumn,
        QStringLiteral("提示：【%1】%2的日期（A 列）是空的，而第 %3 行起还有凭证。凭证须从第 %4 "
                       "行起逐行连续录入，中间的空行须删除或补全日期，否则空行以下的凭证都不会"
                       "计入。请改正后重新运行本功能。")
            .arg(VoucherSheet, rows)
            .arg(gap.lastRow + 1)
            .arg(VoucherFirstDataRow));
}

DataError voucherDateError(int row, const spreadsheet::CellValue& date) {
    return dataErrorAt(VoucherSheet, row, kDateColumn,
                       computationError(cellPlace(VoucherSheet, row, kDateColumn) +
                                        QStringLiteral("的日期“%1”不是日期").arg(date.asText())));
}

DataError voucherOrderError(int row, lanhe::VoucherMonth month, int previousRow,
                            lanhe::VoucherMonth previous) {
    return dataErrorAt(
        VoucherSheet, row, kDateColumn,
        computationError(cellPlace(VoucherSheet, row, kDateColumn) + QStringLiteral("的日期（") +
                         monthText(month) + QStringLiteral("）早于第 %1 行的日期（").arg(previousRow) +
                         monthText(previous) + QStringLiteral("）：凭证表须按日期先后顺序录入")));
}

DataError voucherAmountRangeError(int row, int column, const spreadsheet::CellValue& amount) {
    return amountRangeError(VoucherSheet, row, column, amount);
}

DataError sumOverflowError(int row) {
    return dataErrorAt(VoucherSheet, row, 0,
                       computationError(QStringLiteral("累加到") + cellPlace(VoucherSheet, row, 0) +
                                        QStringLiteral("时金额超出了可计算的范围（绝对值须小于 %1）")
                                            .arg(QLocale(QLocale::English).toString(ExactCentsLimit))));
}

}  // namespace workbook
