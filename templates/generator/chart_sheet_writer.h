#pragma once
// The chart of accounts "科目设置表" (and its templates "科目设置表模板01" ...): title, the header row the
// chart checks recognise, one row per account with level, category, direction, auxiliary, currency and
// quantity settings, opening balances and report lines, as a table; and the hidden account filter list
// "kemushaixuan" made from the same chart.

#include <QString>
#include <span>

#include "platform/spreadsheet/worksheet.h"
#include "templates/data/chart_account.h"
#include "templates/data/sample_account_set.h"
#include "workbook/standard_code.h"

namespace templates::generator {

// Writes the chart with the openings given (none for a blank template) and its table named tableName.
void writeChartSheet(spreadsheet::Worksheet& sheet, workbook::StandardCode standard,
                     std::span<const ChartAccount> chart, std::span<const ChartOpening> openings,
                     const QString& tableName);

// "kemushaixuan": from row 2 one row per account: code, own name, full name, and code, tab, full name.
void writeAccountFilterSheet(spreadsheet::Worksheet& sheet, std::span<const ChartAccount> chart);

}  // namespace templates::generator
