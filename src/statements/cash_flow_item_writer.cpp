/*
 * Fills column Q of the voucher sheet with identified cash-flow items and returns a view that
 * already shows them. The sheet is read once, the fills are computed from that view and written
 * back in blocks, and the view is then wrapped in an overlay that answers for the filled cells.
 * Both the overlay and the block writer rely on the fills being sorted by row, as the
 * identification returns them.
 */
#include "statements/cash_flow_item_writer.h"
#include "workbook/sheet_block.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "statements/statement_workbook.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

#include <algorithm>
#include <memory>

namespace statements {
namespace {

// The voucher sheet as it was read, with the items just identified in column Q: whether the view reads the
// sheet in place or holds what was read before the write, the sum sees the new items.
class VouchersWithNewItems final : public spreadsheet::CellSource {
  public:
    VouchersWithNewItems(spreadsheet::CellBlockView vouchers, const std::vector<CashFlowItemFill>& fills)
        : vouchers_(std::move(vouchers)), fills_(fills) {}

    // A row without a fill falls through to the wrapped view even in column Q, so items that were
    // there before still show.
    spreadsheet::CellValue at(int row, int column) const override {
        if (column == ItemColumn) {
            // The fills are in row order.
            const auto fill = std::lower_bound(fills_.begin(), fills_.end(), row,
                                               [](const CashFlowItemFill& f, int r) { return f.row < r; });
            if (fill != fills_.end() && fill->row == row)
                return spreadsheet::CellValue::number(fill->item);
        }
        return vouchers_.at(row, column);
    }

  private:
    static constexpr int ItemColumn = workbook::columnNumber(workbook::VoucherColumn::CashFlow);
    spreadsheet::CellBlockView vouchers_;
    // Held as a copy because the view handed back outlives the function that builds it.
    std::vector<CashFlowItemFill> fills_;
};

}  // namespace

void writeCashFlowItems(spreadsheet::Worksheet& voucherSheet, const std::vector<CashFlowItemFill>& fills) {
    const int column = workbook::columnNumber(workbook::VoucherColumn::CashFlow);
    std::size_t first = 0;
    while (first < fills.size()) {
        // Extends the run while the next fill is exactly one row further down. Fills in rows 5, 6
        // and 9 give a block of two cells at row 5, then one cell at row 9; rows 7 and 8 are not
        // touched.
        std::size_t last = first;
        while (last + 1 < fills.size() && fills[last + 1].row == fills[last].row + 1)
            ++last;
        spreadsheet::CellBlock block(static_cast<int>(last - first + 1), 1);
        for (std::size_t i = first; i <= last; ++i)
            block.at(static_cast<int>(i - first + 1), 1) = spreadsheet::CellValue::number(fills[i].item);
        voucherSheet.cell(fills[first].row, column).resize(block.rows(), 1).setValues(block);
        first = last + 1;
    }
}

workbook::DataResult<CashFlowItemsRun> identifyCashFlowItemsInWorkbook(spreadsheet::Workbook& workbook,
                                                                       CashFlowStandard standard) {
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(workbook::VoucherSheet.toString());
    CashFlowItemsRun run;
    spreadsheet::CellBlockView vouchers =
        workbook::viewSheetBlock(sheet, workbook::columnNumber(workbook::VoucherColumn::CashFlow));
    if (std::optional<workbook::DataError> error = workbook::voucherLinesError(vouchers))
        return *error;
    run.identification = identifyCashFlowItems(vouchers, standard);
    writeCashFlowItems(sheet, run.identification.fills);
    // Taken before vouchers is moved from: the order in which call arguments are evaluated is not
    // fixed, so rows() inside the call below could read a moved-from view.
    const int rows = vouchers.rows();
    const int columns = vouchers.columns();
    run.vouchers = spreadsheet::CellBlockView(
        std::make_shared<const VouchersWithNewItems>(std::move(vouchers), run.identification.fills), rows,
        columns);
    return run;
}

}  // namespace statements
