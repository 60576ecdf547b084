#pragma once
// The source of one code module as stored: text in the project's code page whose "Attribute" lines the code
// editor hides. Lines are counted and deleted as the editor numbers them, on the stored bytes, so the text
// is never re-encoded.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace embedded::vba {

struct SourceLine {
    std::size_t begin = 0;
    std::size_t end = 0;   // before the line break
    std::size_t next = 0;  // after the line break
    bool hidden = false;   // an attribute line the editor does not show
};

// Lines end at CR LF, CR or LF; a break at the very end does not start another line.
std::vector<SourceLine> splitSourceLines(std::string_view source);

// "Attribute VB_Name = ..." and procedure attributes such as "Attribute Total.VB_Description = ...".
bool isAttributeLine(std::string_view line);

// The number of lines the editor shows.
int visibleLineCount(std::string_view source);

// The shown lines joined by CR LF, as the editor returns them all at once.
std::string visibleText(std::string_view source);

// Removes count shown lines starting at the 1-based shown line first, with any hidden lines between them.
// Returns false, leaving source alone, when the range is not within the shown lines.
bool deleteVisibleLines(std::string& source, int first, int count);

}  // namespace embedded::vba
