#pragma once
// Cell formats between the spreadsheet's description and the office's cell properties.

#include <com/sun/star/beans/XPropertySet.hpp>

#include "platform/spreadsheet/cell_formatting.h"

namespace libreoffice {

class NumberFormatTable;

spreadsheet::CellFormat readCellFormat(const css::uno::Reference<css::beans::XPropertySet>& cell,
                                       NumberFormatTable& numberFormats);
void writeFormatChange(const css::uno::Reference<css::beans::XPropertySet>& cells,
                       const spreadsheet::FormatChange& change, NumberFormatTable& numberFormats);
// Every property readCellFormat reads, set as a change, so that a format can be carried to other cells.
spreadsheet::FormatChange asChange(const spreadsheet::CellFormat& format);

}  // namespace libreoffice
