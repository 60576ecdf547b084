#include "platform/spreadsheet/embedded/ooxml/cell_reference.h"

#include <charconv>

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded::ooxml {

bool parseCellReference(std::string_view text, CellReference& out) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$')
        ++i;
    int column = 0;
    const std::size_t lettersStart = i;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        if (column <= model::kMaxColumns)
            column = column * 26 + (c - 'A' + 1);
    }
    if (i == lettersStart || i - lettersStart > 7)
        return false;
    if (i < text.size() && text[i] == '$')
        ++i;
    const std::size_t digitsStart = i;
    int row = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        if (row <= model::kMaxRows)
            row = row * 10 + (c - '0');
    }
    if (i == digitsStart || row == 0)
        return false;
    out.row = row > model::kMaxRows ? model::kMaxRows + 1 : row;
    out.column = column > model::kMaxColumns ? model::kMaxColumns + 1 : column;
    return true;
}

bool parseRangeReference(std::string_view text, CellReference& first, CellReference& last) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!parseCellReference(text, first))
            return false;
        last = first;
        return true;
    }
    return parseCellReference(text.substr(0, colon), first) &&
           parseCellReference(text.substr(colon + 1), last);
}

namespace {

// Letters of every column, worked out once: the sheet writer needs them for every cell it writes.
struct ColumnLetterTable {
    char letters[model::kMaxColumns + 1][3];
    unsigned char length[model::kMaxColumns + 1];
    ColumnLetterTable() {
        length[0] = 0;
        for (int column = 1; column <= model::kMaxColumns; ++column) {
            char reversed[3];
            int count = 0;
            for (int rest = column; rest > 0 && count < 3; rest = (rest - 1) / 26)
                reversed[count++] = static_cast<char>('A' + (rest - 1) % 26);
            for (int i = 0; i < count; ++i)
                letters[column][i] = reversed[count - 1 - i];
            length[column] = static_cast<unsigned char>(count);
        }
    }
};

const ColumnLetterTable& columnLetterTable() {
    static const ColumnLetterTable table;
    return table;
}

}  // namespace

void appendColumnLetters(std::string& out, int column) {
    if (column < 1 || column > model::kMaxColumns)
        return;
    const ColumnLetterTable& table = columnLetterTable();
    out.append(table.letters[column], table.length[column]);
}

void appendCellReference(std::string& out, int row, int column) {
    appendColumnLetters(out, column);
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, row);
    out.append(digits, result.ptr);
}

}  // namespace embedded::ooxml
