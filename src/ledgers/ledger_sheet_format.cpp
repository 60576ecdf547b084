#include "ledgers/ledger_sheet_format.h"

#include "ledgers/ledger_sheet_layout.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "platform/spreadsheet/worksheet.h"

#include <algorithm>

namespace ledgers {
namespace {

using spreadsheet::RangeAddress;
namespace layout = sheet_layout;

// The rows of one printed page of a ledger in the template's page setup.
constexpr int TrailingPageRows = 31;

}  // namespace

void extendModelRowFormats(spreadsheet::Worksheet& sheet, int lastLedgerRow, int lastColumn) {
    if (lastLedgerRow <= layout::LastPreformattedRow)
        return;
    const int first = layout::LastPreformattedRow + 1;
    const int last = lastLedgerRow + layout::FormatRowsPastLedger;
    spreadsheet::CellFormatting& formatting = sheet.formatting();
    formatting.pasteSpecial(
        sheet.range(RangeAddress{layout::ModelFormatRow, 1, layout::ModelFormatRow, lastColumn}), {first, 1},
        spreadsheet::PasteKind::Formats);
    // Doubling what is already formatted takes a handful of pastes even for a hundred thousand rows.
    int done = 1;
    while (first + done <= last) {
        const int count = std::min(done, last - first - done + 1);
        formatting.pasteSpecial(sheet.range(RangeAddress{first, 1, first + count - 1, lastColumn}),
                                {first + done, 1}, spreadsheet::PasteKind::Formats);
        done += count;
    }
}

void shadeMarkedRows(spreadsheet::Worksheet& sheet, const std::vector<RowSpan>& spans, int lastColumn) {
    spreadsheet::FormatChange fill;
    fill.fillPattern = QStringLiteral("solid");
    fill.fillColor = layout::MarkedRowFill;
    for (const RowSpan& span : spans)
        sheet.formatting().applyFormat(RangeAddress{span.first, 1, span.last, lastColumn}, fill);
}

void setLedgerPrintArea(spreadsheet::Worksheet& sheet, int lastLedgerRow, int lastColumn) {
    sheet.pageSetup().setPrintArea(
        RangeAddress{1, 1, std::max(lastLedgerRow, layout::MinimumPrintLastRow), lastColumn});
}

void trimTrailingEmptyPage(spreadsheet::Worksheet& sheet) {
    const std::vector<int> breaks = sheet.pageSetup().horizontalPageBreaks();
    if (breaks.empty())
        return;
    const int lastPageRow = breaks.back();
    if (sheet.cell(lastPageRow, 1).value().isEmpty())
        sheet.structure().deleteRows(lastPageRow, TrailingPageRows);
}

}  // namespace ledgers
