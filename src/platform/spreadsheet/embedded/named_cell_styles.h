#pragma once
// The workbook's named cell styles (cellStyles and their cellStyleXfs): finding one by name, adding the
// built-in ones a caller applies when the workbook lacks them, and the cell format a cell takes on when
// the style is applied.

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded {

// The cell format index for a cell given the named style; adds the style (built-in "Comma", "Normal")
// when the workbook lacks it. Throws SpreadsheetError for a name the workbook does not know.
std::uint32_t cellFormatOfNamedStyle(model::Styles& styles, const QString& name);
// The cell format style takes on when a hyperlink is added to its cell: its own look with the font of the
// workbook's "Hyperlink" style (built-in style 8, "超链接"), which is added when missing. The link style sets
// the font only, so the number format, fill, borders and alignment stay, as the spreadsheet keeps them.
std::uint32_t cellFormatWithHyperlinkStyle(model::Styles& styles, std::uint32_t style);
// The name of the named style a cell format is based on ("常规", "千位分隔"); empty when none is listed.
QString namedStyleOf(model::Styles& styles, std::uint32_t style);

}  // namespace embedded
