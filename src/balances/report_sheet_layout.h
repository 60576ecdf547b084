#pragma once
// The finishing steps the three balance report sheets share once their table is written from row 6: the
// heading of row 3, the row formats copied down past the template's preformatted rows, the level layout
// (fills of first-level and parent rows, the outline that groups every parent's descendants under it), the
// row heights and the print area. The level layout follows the length of the key text in column A: a
// first-level key has 5 characters and every level below adds to it.

#include "platform/spreadsheet/cell_block.h"
#include "session/report_period.h"

#include <QString>
#include <QStringList>

namespace spreadsheet {
class Worksheet;
}

namespace balances {

// "核算单位： " followed by the unit.
QString unitHeading(const QString& unitName);
// "期间： 2024年1月 — 2024年6月": the report year from January to its end month.
QString yearToDateHeading(const lanhe::ReportPeriod& period);
// "期间： 2024 年6 月 -2024 年6 月": the end month alone, as the account summary names it.
QString monthHeading(const lanhe::ReportPeriod& period);

// The zero amounts of the account rows (1 to accountRows of the table) become empty cells; the rows below,
// the totals row among them, keep their zeros.
void blankZeroAmounts(spreadsheet::CellBlock& table, int accountRows, int firstAmountColumn);

// The keys of column A by sheet row, from the first data row to the totals row (which has none).
QStringList keysOfColumnA(const spreadsheet::CellBlock& table);

// Copies the formats of the format row's columns 1 to lastColumn onto rows firstRow to lastRow.
void copyFormatRowDown(spreadsheet::Worksheet& sheet, int formatRow, int firstRow, int lastRow,
                       int lastColumn);

enum class ParentFill { Shaded, Plain };

// Fills first-level rows and, when asked, the rows that have sub-accounts or item rows below them, across
// columns 1 to lastColumn. keys[0] is the key of the first data row.
void shadeLevels(spreadsheet::Worksheet& sheet, const QStringList& keys, int lastColumn, ParentFill parents);

// Puts summary rows above their details and groups the rows below each parent (a row followed by longer
// keys) up to the next row whose key is not longer, so nested parents give nested outline levels. The
// spreadsheet keeps at most seven levels; rows deeper than that stay within the seventh.
void groupLevels(spreadsheet::Worksheet& sheet, const QStringList& keys);

// Rows from the column headings to lastRow get the report row height.
void setReportRowHeights(spreadsheet::Worksheet& sheet, int lastRow);

// The printed part of the sheet: A1 to the last row and column.
void setReportPrintArea(spreadsheet::Worksheet& sheet, int lastRow, int lastColumn);

// Empties the waiting note when the table was too short to overwrite it.
void clearWaitingNote(spreadsheet::Worksheet& sheet);

}  // namespace balances
