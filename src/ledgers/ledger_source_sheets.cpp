#include "ledgers/ledger_source_sheets.h"

#include "ledgers/aux_item_ledger.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

namespace ledgers {
namespace {

// The columns a ledger reads of each data sheet: chart A to U, vouchers A to M, items A to D and item
// openings A to I.
constexpr int ChartColumns = workbook::columnNumber(workbook::ChartColumn::OpeningQuantityCredit);
constexpr int VoucherColumns = workbook::columnNumber(workbook::VoucherColumn::AuxItem);
constexpr int AuxItemColumns = AuxItemEveryClassColumn;
constexpr int AuxOpeningColumns = AuxOpeningCreditColumn;

spreadsheet::CellBlockView viewColumns(const spreadsheet::Workbook& workbook, QStringView sheetName,
                                       int columns) {
    return workbook::viewSheetBlock(workbook, sheetName, columns).value_or(spreadsheet::CellBlockView());
}

}  // namespace

workbook::DataResult<LedgerSourceSheets> LedgerSourceSheets::viewFrom(const spreadsheet::Workbook& workbook) {
    LedgerSourceSheets sheets;
    sheets.chart_ = viewColumns(workbook, workbook::ChartSheet, ChartColumns);
    sheets.vouchers_ = viewColumns(workbook, workbook::VoucherSheet, VoucherColumns);
    sheets.auxItems_ = viewColumns(workbook, workbook::AuxItemSheet, AuxItemColumns);
    sheets.auxOpenings_ = viewColumns(workbook, workbook::AuxOpeningSheet, AuxOpeningColumns);
    if (std::optional<workbook::DataError> error = workbook::voucherLinesError(sheets.vouchers_))
        return *error;
    return sheets;
}

LedgerSources LedgerSourceSheets::sources(const VoucherSpan& span, const QString& unitName) const {
    LedgerSources sources;
    sources.chart = workbook::SheetView(chart_);
    sources.vouchers = workbook::SheetView(vouchers_);
    sources.auxItems = workbook::SheetView(auxItems_);
    sources.auxOpenings = workbook::SheetView(auxOpenings_);
    sources.voucherSpan = span;
    sources.unitName = unitName;
    return sources;
}

}  // namespace ledgers
