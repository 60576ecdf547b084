#include "platform/spreadsheet/embedded/inserted_rows.h"

#include <vector>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_list_objects.h"
#include "platform/spreadsheet/range.h"

namespace embedded {
namespace {

void carryRowAboveFormats(model::Sheet& sheet, int at, int count) {
    const int above = at - 1;
    const model::RowSettings settings = sheet.rowSettings(above);
    std::vector<std::pair<int, std::uint32_t>> styles;
    sheet.forEachCellInRow(above, [&](int column, const model::Cell& cell) {
        if (cell.style != 0)
            styles.emplace_back(column, cell.style);
    });
    for (int row = at; row < at + count; ++row) {
        if (settings.customHeight || settings.hasStyle) {
            model::RowSettings& inserted = sheet.rowSettingsForWrite(row);
            inserted.height = settings.height;
            inserted.customHeight = settings.customHeight;
            inserted.style = settings.style;
            inserted.hasStyle = settings.hasStyle;
        }
        for (const auto& [column, style] : styles)
            sheet.cellForWrite(row, column).style = style;
    }
}

void fillCalculatedColumns(EmbeddedWorksheet& worksheet, int at, int count) {
    const model::Workbook& book = worksheet.embeddedWorkbook().model();
    for (const TablePart& part : readTableParts(book, *worksheet.modelSheet())) {
        const spreadsheet::ListObject& table = part.table;
        const int firstData = table.range.firstRow + (table.showHeaders ? 1 : 0);
        if (at < firstData || at + count - 1 > table.range.lastRow)
            continue;
        // The formula comes from the data row next to the new ones: above them, or below at the top.
        const int source = at > firstData ? at - 1 : at + count;
        if (source > table.range.lastRow)
            continue;
        for (const int place : part.calculatedColumns) {
            const int column = table.range.firstColumn + place;
            const spreadsheet::Range from = worksheet.cell(source, column);
            if (!from.hasFormula())
                continue;
            worksheet.range(spreadsheet::RangeAddress{at, column, at + count - 1, column})
                .setFormulaR1C1(from.formulaR1C1());
        }
    }
}

}  // namespace

void fillInsertedRows(EmbeddedWorksheet& worksheet, int at, int count) {
    if (at > 1)
        carryRowAboveFormats(*worksheet.modelSheet(), at, count);
    fillCalculatedColumns(worksheet, at, count);
}

}  // namespace embedded
