/*
 * Builds the full name of each chart account by walking the chart from top to bottom and joining
 * an account's name to the names last seen at the levels above it. accountFilterRows does this on
 * cell blocks alone; BuildAccountFilterList reads the chart, calls it and replaces the old list.
 * The result depends on parents standing above their children.
 */
#include "migration/account_filter_list.h"

#include <algorithm>
#include <array>

#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"

namespace migration {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

CellBlock accountFilterRows(const CellBlock& chart, int maxLevel) {
    int count = 0;
    // A code of blanks alone ends the chart too, and rows below the first gap are not read.
    while (count < chart.rows() && !workbook::cellText(chart.at(count + 1, 1)).trimmed().isEmpty())
        ++count;
    CellBlock rows(count, 4);
    std::array<QString, 6> remembered;  // the last name seen at levels 1 to 5
    for (int row = 1; row <= count; ++row) {
        const std::optional<std::int32_t> level = workbook::wholeNumberFromCell(chart.at(row, 2));
        if (!level || *level < 1 || *level > std::min(maxLevel, 6))
            continue;
        const QString name = workbook::cellText(chart.at(row, 3));
        // After 银行存款 at level 1, a level 2 row 工商银行 takes one remembered name and becomes
        // 银行存款-工商银行. A level 1 row takes none.
        QStringList parts(remembered.begin(), remembered.begin() + (*level - 1));
        parts.append(name);
        const QString fullName = parts.join(QLatin1Char('-'));
        rows.at(row, 1) = chart.at(row, 1);
        rows.at(row, 2) = chart.at(row, 3);
        rows.at(row, 3) = CellValue::text(fullName);
        rows.at(row, 4) =
            CellValue::text(workbook::cellText(chart.at(row, 1)) + QLatin1Char('\t') + fullName);
        // Level 6 is the deepest accepted, so its name is no one's parent and need not be kept.
        if (*level <= 5)
            remembered[static_cast<std::size_t>(*level - 1)] = name;
    }
    return rows;
}

void BuildAccountFilterList(spreadsheet::Workbook& workbook, int lastChartRow, int maxLevel) {
    spreadsheet::Worksheet* list = workbook.findSheet(workbook::AccountFilterSheet.toString());
    spreadsheet::Worksheet* chartSheet = workbook.findSheet(workbook::ChartSheet.toString());
    if (list == nullptr || chartSheet == nullptr)
        return;
    // The read stops at the used area, while the inner maximum keeps at least the first data row
    // in range when the chart is empty.
    const int lastRow =
        std::min(lastChartRow, std::max(chartSheet->lastUsedRow(), workbook::ChartFirstDataRow));
    const CellBlock chart =
        chartSheet->range(spreadsheet::RangeAddress{workbook::ChartFirstDataRow, 1, lastRow, 3}).values();
    const CellBlock rows = accountFilterRows(chart, maxLevel);
    const int clearedLastRow = std::max(AccountFilterClearedLastRow, list->lastUsedRow());
    // Cleared before writing, because a shorter new list would otherwise leave old accounts below
    // its end.
    list->range(spreadsheet::RangeAddress{2, 1, clearedLastRow, 4}).clearContents();
    // With no rows the target would run from row 2 to row 1, so nothing is written.
    if (rows.rows() > 0)
        list->range(spreadsheet::RangeAddress{2, 1, rows.rows() + 1, 4}).setValues(rows);
}

}  // namespace migration
