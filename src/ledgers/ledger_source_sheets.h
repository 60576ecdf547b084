#pragma once
// The data sheets a ledger is computed from, copied once from a workbook and kept together, so that many
// ledgers (the export of all ledgers) read the voucher sheet once instead of once per account.

#include "ledgers/ledger_request.h"
#include "platform/spreadsheet/cell_block.h"

#include <QString>

namespace spreadsheet {
class Workbook;
}

namespace ledgers {

class LedgerSourceSheets {
  public:
    // Copies "科目设置表", "凭证表", "项目核算表" and "项目核算科目期初余额表" from A1 to their last used
    // rows; a sheet the workbook lacks gives an empty block. Throws SpreadsheetError.
    static LedgerSourceSheets copyFrom(const spreadsheet::Workbook& workbook);

    LedgerSourceSheets(const LedgerSourceSheets&) = delete;
    LedgerSourceSheets& operator=(const LedgerSourceSheets&) = delete;
    LedgerSourceSheets(LedgerSourceSheets&&) = default;
    LedgerSourceSheets& operator=(LedgerSourceSheets&&) = default;

    // Views over the copies: valid while this object lives and is not moved.
    LedgerSources sources(const VoucherSpan& span, const QString& unitName) const;
    const spreadsheet::CellBlock& chart() const { return chart_; }

  private:
    LedgerSourceSheets() = default;

    spreadsheet::CellBlock chart_;
    spreadsheet::CellBlock vouchers_;
    spreadsheet::CellBlock auxItems_;
    spreadsheet::CellBlock auxOpenings_;
};

}  // namespace ledgers
