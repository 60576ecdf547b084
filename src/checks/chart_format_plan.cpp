/*
 * Turns the chart's cell values into a list of cell changes, name indents, row deletions and
 * skipped places, without touching a sheet itself. One pass from the bottom finds the last coded
 * row, and a second walks up from it to row 3. A row with a real code goes through repairCodedRow,
 * while a row with neither code nor name is either listed for deletion or reported. Row numbers in
 * the plan count rows as they stand before any deletion, so values and indents have to be applied
 * before rows are removed.
 */
#include "checks/chart_format_plan.h"

#include "checks/check_cells.h"
#include "checks/check_finding.h"
#include "workbook/account_code.h"
#include "workbook/code_cell.h"

namespace checks {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

using workbook::ChartColumn;

// A code of 0, as a number or as text, counts as no code, so such a row can be deleted when the
// rest of it is empty. Text "00" is not matched and is handled as a code.
bool isZeroCode(const CellValue& cell) {
    if (cell.isNumber())
        return cell.toNumber() == 0;
    return cell.isText() && cell.toText().trimmed() == QStringLiteral("0");
}

// One or two half-width blanks and nothing else: an opening typed over and then blanked.
bool isBlankedOpening(const CellValue& cell) {
    return cell.isText() && (cell.toText() == QStringLiteral(" ") || cell.toText() == QStringLiteral("  "));
}

// Strips U+0020 alone, where QString::trimmed would also take tabs and full-width spaces. A text
// of nothing but blanks comes back empty because both ends meet.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// The first cell, other than code and name, that still holds something once blanked openings are
// emptied, up to the block's last column; 0 when the row is empty.
int firstFilledColumn(const CellBlock& chart, int row) {
    for (int column = columnNumber(ChartColumn::Level); column <= chart.columns(); ++column) {
        if (column == columnNumber(ChartColumn::Name))
            continue;
        const CellValue& cell = cellAt(chart, row, column);
        if (isEmptyCell(cell))
            continue;
        if ((column == columnNumber(ChartColumn::OpeningDebit) ||
             column == columnNumber(ChartColumn::OpeningCredit)) &&
            isBlankedOpening(cell))
            continue;
        return column;
    }
    return 0;
}

// The name is trimmed first, so it is cleaned even when the code is then rejected. Each later step
// needs the one before: digits give the level, and the level gives the indent. Six digits such as
// 100101 fit 4-2, which is level 2 and indent 1.
void repairCodedRow(const CellBlock& chart, int row, ChartFormatPlan& plan) {
    const CellValue& code = cellAt(chart, row, columnNumber(ChartColumn::Code));
    const auto digits = workbook::codeDigitsFromCell(code);
    const CellValue& name = cellAt(chart, row, columnNumber(ChartColumn::Name));
    if (name.isText()) {
        const QString trimmed = trimBlanks(name.toText());
        if (trimmed != name.toText())
            plan.changes.push_back({row, columnNumber(ChartColumn::Name), CellValue::text(trimmed)});
    }
    if (!digits) {
        plan.skipped.push_back({row, columnNumber(ChartColumn::Code),
                                QStringLiteral("科目编码“%1”不是整数编码，未改动").arg(code.asText())});
        return;
    }
    // Done ahead of the length check, so a whole-number code of an unfitting length still turns
    // from text into a number.
    if (!code.isNumber())
        plan.changes.push_back({row, columnNumber(ChartColumn::Code), CellValue::number(digits->toDouble())});
    const std::optional<workbook::AccountLevel> level = workbook::accountLevelOfLength(digits->size());
    if (!level) {
        plan.skipped.push_back(
            {row, columnNumber(ChartColumn::Level),
             QStringLiteral("科目编码 %1 的位数不合 4-2-2-2-2-2，科目级次未改动").arg(*digits)});
        return;
    }
    const CellValue& levelCell = cellAt(chart, row, columnNumber(ChartColumn::Level));
    // A level typed as text is rewritten even if it reads the same, because the cell must hold a
    // number.
    if (!(levelCell.isNumber() && levelCell.toNumber() == *level))
        plan.changes.push_back({row, columnNumber(ChartColumn::Level), CellValue::number(*level)});
    plan.indents.push_back({row, *level - 1});
}

}  // namespace

ChartFormatPlan planChartFormatRepair(const CellBlock& chart) {
    ChartFormatPlan plan;
    // Rows 1 and 2 are never examined. If no row from 3 down has a code, last stays 2 and the
    // second loop does not run.
    for (int row = chart.rows(); row >= 3; --row) {
        if (!isEmptyCell(cellAt(chart, row, columnNumber(ChartColumn::Code)))) {
            plan.last = row;
            break;
        }
    }
    for (int row = plan.last; row >= 3; --row) {
        const CellValue& code = cellAt(chart, row, columnNumber(ChartColumn::Code));
        if (!isEmptyCell(code) && !isZeroCode(code)) {
            repairCodedRow(chart, row, plan);
        } else if (isEmptyCell(cellAt(chart, row, columnNumber(ChartColumn::Name)))) {
            const int filled = firstFilledColumn(chart, row);
            if (filled == 0) {
                plan.rowsToDelete.push_back(row);
                // Skips the opening check, so no change is planned for a row that is about to go.
                continue;
            }
            plan.skipped.push_back({row, filled,
                                    QStringLiteral("没有科目编码和科目名称，但 %1 列仍有数据，此行未删除")
                                        .arg(columnLetters(filled))});
        }
        for (int column : {columnNumber(ChartColumn::OpeningDebit), columnNumber(ChartColumn::OpeningCredit)})
            if (isBlankedOpening(cellAt(chart, row, column)))
                plan.changes.push_back({row, column, CellValue()});
    }
    return plan;
}

}  // namespace checks
