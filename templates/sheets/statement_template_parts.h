#pragma once
// The pieces the statement templates share: the title block of rows 1 to 3, the column headings, the
// look of the line rows, the total formulas and the print setup.

#include "platform/spreadsheet/worksheet.h"

#include <QString>
#include <QStringView>
#include <map>
#include <vector>

namespace templates::statement_parts {

inline constexpr int TitleRow = 1;
inline constexpr int PeriodRow = 2;
inline constexpr int UnitRow = 3;
inline constexpr int HeadingRow = 4;

struct TitleBlock {
    QString title;     // "利润表"
    QString formCode;  // "会小企02表", in the last column of row 2
    int lastColumn = 4;
    // The cell of row 2 the builder writes the period into (1 = A2), with a placeholder until then.
    int periodColumn = 1;
};

void writeTitleBlock(spreadsheet::Worksheet& sheet, const TitleBlock& block);

// Headings over the given rows: each text in the first cell of its area, the area merged when it spans
// more than one cell, and the whole heading area shaded with a grid.
struct Heading {
    int firstRow;
    int firstColumn;
    int lastRow;
    int lastColumn;
    QString text;
};
void writeHeadings(spreadsheet::Worksheet& sheet, const std::vector<Heading>& headings, int lastRow,
                   int lastColumn);

// A line row: the label, and the line number in lineColumn unless it is 0 (a section heading).
void writeLineRow(spreadsheet::Worksheet& sheet, int row, int labelColumn, const QString& label,
                  int lineColumn, int line);

// Grid, fonts and number formats of the line rows: labels as text, line numbers centred, amounts with
// thousands separators.
void formatLineRows(spreadsheet::Worksheet& sheet, int firstRow, int lastRow, int lastColumn,
                    const std::vector<int>& labelColumns, const std::vector<int>& lineColumns);

// "=C5-C6-C7+C16": the total of the lines named by terms ("+1-2-3+12", a sign before every line
// number) in one column, the rows of the lines taken from rowOfLine.
QString totalFormula(int column, QStringView terms, const std::map<int, int>& rowOfLine);

// Portrait A4, one page wide, the title and heading rows repeated, the print area over the statement.
void setStatementPrintLayout(spreadsheet::Worksheet& sheet, int lastRow, int lastColumn, int lastHeadingRow);

void setColumnWidths(spreadsheet::Worksheet& sheet, const std::vector<std::pair<int, double>>& widths);

}  // namespace templates::statement_parts
