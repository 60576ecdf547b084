#include "platform/spreadsheet/embedded/inserted_columns.h"

#include <algorithm>
#include <optional>

#include "platform/spreadsheet/embedded/column_settings.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"

namespace embedded {

void fillInsertedColumns(EmbeddedWorksheet& worksheet, int at, int count) {
    if (at <= 1)
        return;
    model::Sheet& sheet = *worksheet.modelSheet();
    const int left = at - 1;
    std::optional<model::ColumnSettings> leftSettings;
    for (const model::ColumnSettings& entry : sheet.columns())
        if (entry.first <= left && entry.last >= left)
            leftSettings = entry;
    if (leftSettings && (leftSettings->customWidth || leftSettings->style != 0))
        changeColumns(sheet.columns(), at, at + count - 1, [&](model::ColumnSettings& inserted) {
            inserted.width = leftSettings->width;
            inserted.customWidth = leftSettings->customWidth;
            inserted.style = leftSettings->style;
        });
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        const model::Cell* cell = sheet.cell(row, left);
        if (!cell || cell->style == 0)
            continue;
        const std::uint32_t style = cell->style;
        for (int column = at; column < at + count; ++column)
            sheet.cellForWrite(row, column).style = style;
    }
}

}  // namespace embedded
