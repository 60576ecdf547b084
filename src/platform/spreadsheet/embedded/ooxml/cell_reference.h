#pragma once
// Cell and range references as the parts write them ("B7", "A1:U1000"), parsed and written without any
// allocation: the sheet reader and writer call these for every cell.

#include <string>
#include <string_view>

namespace embedded::ooxml {

struct CellReference {
    int row = 0;     // 1-based; may exceed the sheet's limits, the caller checks
    int column = 0;  // 1-based; 0 when the text holds no column letters
};

// "B7" -> (7, 2); "$B$7" accepted. Rows and columns far beyond the sheet's limits are clamped to one past
// the largest allowed number so that the caller's range check reports them. False when malformed.
bool parseCellReference(std::string_view text, CellReference& out);
// "A1:U1000" or a single cell "B7" (first == last).
bool parseRangeReference(std::string_view text, CellReference& first, CellReference& last);

void appendColumnLetters(std::string& out, int column);
void appendCellReference(std::string& out, int row, int column);

}  // namespace embedded::ooxml
