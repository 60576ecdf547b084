#pragma once
// The workbook's named cell styles (cellStyles and their cellStyleXfs): finding one by name, adding the
// built-in ones a caller applies when the workbook lacks them, and the cell format a cell takes on when
// the style is applied.

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded {

// The cell format a cell of format style takes on when it is given the named style: the parts of the look
// that the style includes come from the style (all of them for "Normal", the number format alone for
// "Comma"), the others stay as the cell has them. Adds the style (built-in "Comma", "Normal") when the
// workbook lacks it. Throws SpreadsheetError for a name the workbook does not know.
std::uint32_t cellFormatWithNamedStyle(model::Styles& styles, std::uint32_t style, const QString& name);
// The cell format style takes on when a hyperlink is added to its cell: its own look with the font of the
// workbook's "Hyperlink" style (built-in style 8, "超链接"), which is added when missing. The link style sets
// the font only, so the number format, fill, borders and alignment stay, as the spreadsheet keeps them.
std::uint32_t cellFormatWithHyperlinkStyle(model::Styles& styles, std::uint32_t style);
// The name of the named style a cell format is based on ("常规", "千位分隔"); empty when none is listed.
QString namedStyleOf(model::Styles& styles, std::uint32_t style);

}  // namespace embedded
