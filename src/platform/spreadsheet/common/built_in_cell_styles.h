#pragma once
// The spreadsheet's built-in cell styles that the program applies by name, for both backends: how the
// spreadsheet, its file and the office name each, and which parts of a cell's look it includes.

#include <QString>

namespace spreadsheet {

struct BuiltInCellStyle {
    const char* englishName;   // "Comma"
    const char* localName;     // as the Chinese spreadsheet names it in the file: "千位分隔"
    const char* officeName;    // the office's name of the style
    int builtinId;             // the file's number of the built-in style
    const char* numberFormat;  // nullptr: General
    // The style includes the number format alone, so a cell keeps its font, fill, borders, alignment and
    // protection; otherwise it includes every part of the look.
    bool numberFormatOnly;
};

// The built-in style of that name (English without regard to case, or the local name); nullptr for any
// other name.
const BuiltInCellStyle* builtInCellStyle(const QString& name);

}  // namespace spreadsheet
