/*
 * Turns a list of accounts into the rows of the chart sheet and puts them in place of the old
 * chart. WriteImportedChart writes one block, deletes what is left below it, then groups and
 * shades the rows; the account at index i stands in row FirstRow + i throughout. Grouping and
 * shading look only at the neighbours in the list, so sub-accounts must directly follow their
 * parent. The follow-ups and the filter list come last and so work on the finished rows.
 */
#include "migration/imported_chart_writer.h"

#include <cassert>

#include "migration/account_filter_list.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"

namespace migration {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::RangeAddress;
using workbook::ChartColumn;
using workbook::columnNumber;

constexpr int FirstRow = workbook::ChartFirstDataRow;
// Blank rows below the chart that take the plain fill, ready for accounts the user adds.
constexpr int FilledRowsBelow = 20;

// Each account groups the rows after it for as long as their codes are longer than its own. With
// 1002, 100201, 10020101 and 1012 at indexes 0 to 3, the first groups indexes 1 and 2 and the
// second groups index 2 again, which nests it one level deeper.
void groupSubAccounts(spreadsheet::Worksheet& chart, const std::vector<ImportedAccount>& accounts) {
    // Groups add to the outline levels already there, so those of the old chart have to go first.
    chart.structure().clearRowOutline();
    const int count = static_cast<int>(accounts.size());
    for (int index = 0; index + 1 < count; ++index) {
        const QString& parent = accounts[static_cast<std::size_t>(index)].code;
        int last = index;
        while (last + 1 < count && accounts[static_cast<std::size_t>(last + 1)].code.size() > parent.size())
            ++last;
        if (last > index)
            chart.structure().groupRows(FirstRow + index + 1, FirstRow + last);
    }
}

// The plain fill is laid over the chart and the spare rows first, and the first-level and parent
// fills then replace it row by row. In the opposite order it would wipe them out.
void shadeRows(spreadsheet::Worksheet& chart, const std::vector<ImportedAccount>& accounts) {
    const int count = static_cast<int>(accounts.size());
    FormatChange plain;
    plain.fillColor = Color::fromThemeColor(1);
    chart.formatting().applyFormat(
        RangeAddress{FirstRow, 1, FirstRow + count - 1 + FilledRowsBelow, workbook::ChartLastColumn}, plain);
    FormatChange firstLevel;
    firstLevel.fillColor = Color::fromThemeColor(9, 0.599993896298105);
    FormatChange parent;
    parent.fillColor = Color::fromThemeColor(10, 0.799981688894314);
    for (int index = 0; index < count; ++index) {
        const int level = accounts[static_cast<std::size_t>(index)].level;
        // A deeper level in the very next row is enough to recognise a parent; the last account
        // has no next row and counts as having no children. First-level accounts take their own
        // fill whether or not they have any.
        const bool hasChildren =
            index + 1 < count && accounts[static_cast<std::size_t>(index + 1)].level > level;
        const int row = FirstRow + index;
        if (level == 1)
            chart.formatting().applyFormat(RangeAddress{row, 1, row, workbook::ChartLastColumn}, firstLevel);
        else if (hasChildren)
            chart.formatting().applyFormat(RangeAddress{row, 1, row, workbook::ChartLastColumn}, parent);
        FormatChange indent;
        // Level 1 gives 0 and level 3 gives 2. It is set on every account row, so an indent left
        // by the old chart does not stay.
        indent.indent = level - 1;
        const int nameColumn = columnNumber(ChartColumn::Name);
        chart.formatting().applyFormat(RangeAddress{row, nameColumn, row, nameColumn}, indent);
    }
}

}  // namespace

CellBlock importedChartBlock(const std::vector<ImportedAccount>& accounts) {
    CellBlock block(static_cast<int>(accounts.size()), workbook::ChartLastColumn);
    int row = 0;
    for (const ImportedAccount& account : accounts) {
        ++row;
        // The code is a number here but text in the voucher rows, so matching the two needs a
        // conversion.
        block.at(row, columnNumber(ChartColumn::Code)) = CellValue::number(account.code.toDouble());
        block.at(row, columnNumber(ChartColumn::Level)) = CellValue::number(account.level);
        block.at(row, columnNumber(ChartColumn::Name)) = CellValue::text(account.name);
        if (!account.accountClass.category.isEmpty())
            block.at(row, columnNumber(ChartColumn::Category)) =
                CellValue::text(account.accountClass.category);
        if (!account.accountClass.direction.isEmpty())
            block.at(row, columnNumber(ChartColumn::Direction)) =
                CellValue::text(account.accountClass.direction);
        // An opening that was not read leaves its cell empty instead of showing a zero.
        if (account.openingDebit)
            block.at(row, columnNumber(ChartColumn::OpeningDebit)) =
                CellValue::number(account.openingDebit->toDouble());
        if (account.openingCredit)
            block.at(row, columnNumber(ChartColumn::OpeningCredit)) =
                CellValue::number(account.openingCredit->toDouble());
    }
    return block;
}

QStringList WriteImportedChart(spreadsheet::Workbook& workbook, const std::vector<ImportedAccount>& accounts,
                               int standardCode, const ImportFollowUps& followUps) {
    // With no accounts lastRow would fall before FirstRow and the range would be reversed. Builds
    // with NDEBUG drop the assert, so the caller has to check, as importTrialBalance does.
    assert(!accounts.empty());
    spreadsheet::Worksheet& chart = workbook.sheetNamed(workbook::ChartSheet.toString());
    const int count = static_cast<int>(accounts.size());
    const int lastRow = FirstRow + count - 1;
    chart.range(RangeAddress{FirstRow, 1, lastRow, workbook::ChartLastColumn})
        .setValues(importedChartBlock(accounts));
    // If the new chart ends in row 52 and the sheet in row 80, the 28 rows from 53 on are deleted.
    const int oldLastRow = chart.lastUsedRow();
    if (oldLastRow > lastRow)
        chart.structure().deleteRows(lastRow + 1, oldLastRow - lastRow);
    groupSubAccounts(chart, accounts);
    // Conditional formats display over a cell's own fill, so old rules could hide the shading that
    // follows.
    chart.conditionalFormats().deleteAll();
    shadeRows(chart, accounts);
    chart.range(QStringLiteral("AA2")).setValue(QStringLiteral("科目说明（是否已使用）"));
    chart.range(QStringLiteral("AB2")).setValue(QStringLiteral("归属报表项目4（对应利润表04）"));
    chart.range(QStringLiteral("AC2")).setValue(QStringLiteral("科目说明2"));
    QStringList findings;
    if (followUps.chartFormatRepair)
        findings += followUps.chartFormatRepair(workbook);
    // The filter list is rebuilt whichever follow-ups are set, after the format repair and before
    // the report-line reset with its question.
    BuildAccountFilterList(workbook);
    if (followUps.reportLineReset)
        findings += followUps.reportLineReset(workbook, standardCode);
    return findings;
}

}  // namespace migration
