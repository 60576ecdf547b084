#include "ledgers/ledger_column_widths.h"

#include "ledgers/ledger_sheet_layout.h"
#include "platform/spreadsheet/number_format.h"
#include "platform/spreadsheet/worksheet.h"

#include <algorithm>

namespace ledgers {
namespace {

namespace layout = sheet_layout;

// What a column with nothing to show fits to: the sheet's standard width.
constexpr double StandardWidth = 8.43;
// The room the spreadsheet leaves beside a fitted text.
constexpr double FitMargin = 1;

// The width the texts of a column need: every row shares the model row's number format.
double fittedWidth(spreadsheet::Worksheet& sheet, int column, int lastRow) {
    const spreadsheet::CellBlock cells =
        sheet.range(spreadsheet::RangeAddress{layout::ColumnCaptionRow, column, lastRow, column}).values();
    const QString format = sheet.cell(layout::ModelFormatRow, column).numberFormat();
    double widest = 0;
    for (int row = 1; row <= cells.rows(); ++row) {
        const spreadsheet::CellValue& value = cells.at(row, 1);
        if (!value.isEmpty())
            widest = std::max(widest, textWidth(spreadsheet::formatDisplayText(value, format)));
    }
    return widest > 0 ? widest + FitMargin : StandardWidth;
}

}  // namespace

double textWidth(QStringView text) {
    double width = 0;
    for (const QChar character : text)
        width += character.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

void fitQuantityColumnWidths(spreadsheet::Worksheet& sheet, int lastLedgerRow) {
    const int lastRow = std::max(lastLedgerRow, layout::ColumnCaptionRow);
    spreadsheet::SheetStructure& structure = sheet.structure();
    for (const int column : layout::QuantityCountColumns) {
        const double width = std::max(fittedWidth(sheet, column, lastRow), layout::QuantityColumnWidth);
        structure.setColumnWidth(column, column, width);
    }
    for (const int column : layout::QuantityPriceColumns) {
        const double width = std::min(fittedWidth(sheet, column, lastRow), layout::QuantityColumnWidth);
        structure.setColumnWidth(column, column, width);
    }
}

}  // namespace ledgers
