#pragma once
// The data sheets a ledger is computed from, viewed once in a workbook and kept together, so that many
// ledgers (the export of all ledgers) share one look at the voucher sheet instead of one per account.
//
// Where the spreadsheet keeps its cells in memory the views read them in place, with no copy of the
// voucher sheet: the workbook must stay open while they are read, and a ledger computes everything it
// needs from them before it writes a sheet of the same workbook.

#include "ledgers/ledger_request.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "workbook/data_error.h"

#include <QString>

namespace spreadsheet {
class Workbook;
}

namespace ledgers {

class LedgerSourceSheets {
  public:
    // Views "科目设置表", "凭证表", "项目核算表" and "项目核算科目期初余额表" from A1 to their last used
    // rows; a sheet the workbook lacks gives an empty view. Voucher lines that break the date rule of
    // workbook/voucher_lines.h give its error instead. Throws SpreadsheetError.
    static workbook::DataResult<LedgerSourceSheets> viewFrom(const spreadsheet::Workbook& workbook);

    LedgerSources sources(const VoucherSpan& span, const QString& unitName) const;
    const spreadsheet::CellBlockView& chart() const { return chart_; }

  private:
    LedgerSourceSheets() = default;

    spreadsheet::CellBlockView chart_;
    spreadsheet::CellBlockView vouchers_;
    spreadsheet::CellBlockView auxItems_;
    spreadsheet::CellBlockView auxOpenings_;
};

}  // namespace ledgers
