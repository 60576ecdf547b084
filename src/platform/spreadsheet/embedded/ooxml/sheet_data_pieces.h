#pragma once
// Cutting the rows of a large <sheetData> into pieces that can be parsed apart: a piece always starts at a
// row tag that names its row, so that the rows and cells without numbers inside it are counted as when the
// whole part is read in one go.

#include <cstddef>
#include <string_view>

namespace embedded::ooxml {

// Where the last complete start tag <row ... r="N" ...> of text begins; 0 when there is none after the
// first byte (a cut there would leave nothing before it).
std::size_t lastNumberedRowStart(std::string_view text);

// Comments and CDATA sections may hold text that looks like tags: a piece holding one is not cut.
bool holdsMarkup(std::string_view text);

// Where needle first occurs in text (npos when nowhere): a search that stays fast in XML, where the first
// byte of most needles ('<') is everywhere.
std::size_t findText(std::string_view text, std::string_view needle);

// The start tag <row ...> (its first bytes at text[0]) carries an r attribute.
bool rowTagHasNumber(std::string_view tag);

}  // namespace embedded::ooxml
