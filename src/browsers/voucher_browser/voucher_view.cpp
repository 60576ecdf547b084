/*
 * Collects the lines and totals of one voucher from the sheet block, lays them out as grid rows,
 * and finds the sheet row a jump should select. voucherView scans the whole block and its result
 * feeds voucherViewRows. findVoucherRow works separately, on columns A and B: it first skips ahead
 * in large steps and then scans row by row.
 */
#include "browsers/voucher_browser/voucher_view.h"

#include "browsers/voucher_browser/voucher_list_texts.h"
#include "workbook/cell_readers.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace browsers {
namespace {

using spreadsheet::CellValue;
using workbook::VoucherColumn;

constexpr int kLastJumpRow = 60002;
constexpr int kSkipStep = 500;
// 200 steps of 500 rows would pass row 60002, so the row limit ends the skipping before this count
// does.
constexpr int kMostSkips = 200;

CellValue viewCellOf(const spreadsheet::CellBlockView& block, int row, VoucherColumn column) {
    const int number = workbook::columnNumber(column);
    // A cell outside the block reads as empty, so callers may ask for rows and columns beyond what
    // was read.
    return row <= block.rows() && number <= block.columns() ? block.at(row, number) : CellValue();
}

QString numberText(const CellValue& cell) {
    return cell.isText() ? cell.toText() : cell.asText();
}

numeric::Decimal amountOrZero(const CellValue& cell) {
    return workbook::exactAmountFromCell(cell).value_or(numeric::Decimal());
}

}  // namespace

bool VoucherView::unbalanced() const {
    // Differences that vanish in rounding do not count: 100.004 against 100.00 is balanced, 100.01
    // against 100.00 is not.
    return debitTotal.roundHalfEven(2) != creditTotal.roundHalfEven(2);
}

VoucherView voucherView(const spreadsheet::CellBlockView& block, int year, int month,
                        const QString& voucherNumber) {
    VoucherView view;
    for (int row = workbook::VoucherFirstDataRow; row <= block.rows(); ++row) {
        const std::optional<lanhe::VoucherDay> day =
            lanhe::voucherDay(viewCellOf(block, row, VoucherColumn::Date));
        // A row without a date is passed over and does not end the scan, so matching lines below a
        // gap are still taken.
        if (!day || day->year != year || day->month != month)
            continue;
        if (numberText(viewCellOf(block, row, VoucherColumn::VoucherNumber)) != voucherNumber)
            continue;
        if (view.lines.empty())
            view.day = day->day;
        // The cell is returned by value; binding it to a const reference keeps it alive to the end
        // of this pass.
        const CellValue& debit = viewCellOf(block, row, VoucherColumn::Debit);
        const CellValue& credit = viewCellOf(block, row, VoucherColumn::Credit);
        view.lines.push_back({row, listCellText(viewCellOf(block, row, VoucherColumn::Summary)),
                              listCellText(viewCellOf(block, row, VoucherColumn::AccountCode)),
                              listCellText(viewCellOf(block, row, VoucherColumn::AccountName)),
                              standardAmountText(debit), standardAmountText(credit)});
        // Sums the exact cell amounts rather than the formatted texts, so rounding happens once,
        // on the total.
        view.debitTotal += amountOrZero(debit);
        view.creditTotal += amountOrZero(credit);
    }
    return view;
}

std::vector<VoucherViewRow> voucherViewRows(const VoucherView& view) {
    std::vector<VoucherViewRow> rows;
    for (std::size_t index = 0; index < view.lines.size(); ++index) {
        const VoucherViewLine& line = view.lines[index];
        rows.push_back({QString::number(index + 1), line.summary, line.accountCode, line.accountName,
                        line.debit, line.credit});
    }
    const VoucherViewRow totals = {QString(),
                                   QStringLiteral("                  合     计  "),
                                   QString(),
                                   QString(),
                                   standardAmountText(view.debitTotal),
                                   standardAmountText(view.creditTotal)};
    // Three lines are padded with empty rows up to row 8 and the totals become row 9. Nine lines
    // are followed directly by the totals as row 10.
    if (rows.size() < VoucherViewBodyRows) {
        rows.resize(VoucherViewBodyRows - 1);
        rows.push_back(totals);
    } else {
        rows.push_back(totals);
        // The size already includes the totals row, so after nine lines it is numbered 10.
        rows.back()[0] = QString::number(rows.size());
    }
    return rows;
}

QString voucherViewDateLine(int year, int month, int day) {
    return QStringLiteral("%1  年  %2  月  %3 日").arg(year).arg(month).arg(day);
}

VoucherJump findVoucherRow(const spreadsheet::CellBlockView& columnsAB, int usedRows, const QDate& date,
                           const QString& voucherNumber) {
    const auto dateAt = [&](int row) {
        return lanhe::voucherDay(viewCellOf(columnsAB, row, VoucherColumn::Date));
    };
    const auto isEmptyAt = [&](int row) { return viewCellOf(columnsAB, row, VoucherColumn::Date).isEmpty(); };
    int start = workbook::VoucherFirstDataRow;
    if (usedRows > kSkipStep) {
        for (int skip = 0; skip < kMostSkips; ++skip) {
            const int ahead = start + kSkipStep;
            // A row past the end of the block reads as empty and stops the skipping as well.
            if (ahead > kLastJumpRow || isEmptyAt(ahead))
                break;
            const std::optional<lanhe::VoucherDay> day = dateAt(ahead);
            // Stops as soon as the row ahead lies in the voucher's month or later, since the
            // voucher may begin in the rows between. For a July voucher with June at row 503 and
            // July at row 1003, the scan starts at 503. This counts on dates that rise down the
            // sheet.
            if (!day || day->year > date.year() || (day->year == date.year() && day->month >= date.month()))
                break;
            start = ahead;
        }
    }
    const int last = std::min(usedRows, kLastJumpRow);
    int row = start;
    for (; row <= last; ++row) {
        // Only an empty cell ends the scan; a filled cell that is no date is passed over.
        if (isEmptyAt(row))
            return {row, false};
        const std::optional<lanhe::VoucherDay> day = dateAt(row);
        // The full date must match here, day included, whereas voucherView compares only year and
        // month.
        if (day && QDate(day->year, day->month, day->day) == date &&
            numberText(viewCellOf(columnsAB, row, VoucherColumn::VoucherNumber)) == voucherNumber)
            return {row, true};
    }
    // The loop has run out, so row is one past the last scanned row.
    return {row, false};
}

}  // namespace browsers
