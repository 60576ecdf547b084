#pragma once
// The sheets of paper behind the spreadsheet's paper-size numbers, for laying out printed pages.

#include <optional>

namespace spreadsheet {

// Portrait width and height in points (1/72 inch).
struct PaperDimensions {
    double width = 0;
    double height = 0;
};

// std::nullopt for a number this program does not know.
std::optional<PaperDimensions> paperDimensions(int paperSize);
// The lowest number of a paper of that size, either way round, to within a millimetre; std::nullopt when
// none has it.
std::optional<int> paperSizeNumber(PaperDimensions dimensions);

}  // namespace spreadsheet
