#pragma once
// Opening the workbooks the build generated into share/lanhe/templates, and reading them back as the
// program does: through the embedded spreadsheet.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates::generator::testing {

QString generatedFile(const QString& name);

// A generated file opened in an application of its own.
struct OpenedWorkbook {
    std::unique_ptr<embedded::EmbeddedApplication> app;
    spreadsheet::Workbook* workbook = nullptr;
    spreadsheet::Worksheet& sheet(const QString& name) const { return workbook->sheetNamed(name); }
};
OpenedWorkbook openGenerated(const QString& name);
OpenedWorkbook openTemplate(workbook::StandardCode standard);

// Rows first..last of columns 1..columns.
spreadsheet::CellBlock readRows(spreadsheet::Worksheet& sheet, int first, int last, int columns);
// The rows from first down to the last row with anything in column 1.
spreadsheet::CellBlock readTable(spreadsheet::Worksheet& sheet, int first, int columns);

// The areas of the tables (list objects) the sheet carries, in A1 notation.
std::vector<QString> tableAreas(spreadsheet::Worksheet& sheet);

// The cell's number as an exact decimal (0 for an empty cell).
numeric::Decimal decimal(const spreadsheet::CellValue& value);
std::string text(const QString& value);

}  // namespace templates::generator::testing
