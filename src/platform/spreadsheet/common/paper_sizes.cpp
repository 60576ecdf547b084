#include "platform/spreadsheet/common/paper_sizes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace spreadsheet {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kPointsPerMillimetre = 72 / 25.4;

struct PaperEntry {
    int number;
    double width;
    double height;
    bool millimetres;
};

// The sizes a workbook of this program's users may carry: ISO and JIS sheets, the Chinese 16K and 32K,
// the North American sheets and the common envelopes.
constexpr std::array<PaperEntry, 37> kPapers = {{
    {1, 8.5, 11, false},      // Letter
    {2, 8.5, 11, false},      // Letter small
    {3, 11, 17, false},       // Tabloid
    {4, 17, 11, false},       // Ledger
    {5, 8.5, 14, false},      // Legal
    {6, 5.5, 8.5, false},     // Statement
    {7, 7.25, 10.5, false},   // Executive
    {8, 297, 420, true},      // A3
    {9, 210, 297, true},      // A4
    {10, 210, 297, true},     // A4 small
    {11, 148, 210, true},     // A5
    {12, 257, 364, true},     // B4 (JIS)
    {13, 182, 257, true},     // B5 (JIS)
    {14, 8.5, 13, false},     // Folio
    {15, 215, 275, true},     // Quarto
    {16, 10, 14, false},      // 10 x 14 in
    {17, 11, 17, false},      // 11 x 17 in
    {18, 8.5, 11, false},     // Note
    {20, 4.125, 9.5, false},  // Envelope #10
    {24, 17, 22, false},      // C sheet
    {25, 22, 34, false},      // D sheet
    {26, 34, 44, false},      // E sheet
    {27, 110, 220, true},     // Envelope DL
    {28, 162, 229, true},     // Envelope C5
    {29, 324, 458, true},     // Envelope C3
    {30, 229, 324, true},     // Envelope C4
    {31, 114, 162, true},     // Envelope C6
    {33, 250, 353, true},     // Envelope B4
    {34, 176, 250, true},     // Envelope B5
    {35, 176, 125, true},     // Envelope B6
    {42, 250, 353, true},     // B4 (ISO)
    {55, 210, 297, true},     // A4 transverse
    {66, 420, 594, true},     // A2
    {70, 105, 148, true},     // A6
    {93, 146, 215, true},     // PRC 16K
    {94, 97, 151, true},      // PRC 32K
    {95, 97, 151, true},      // PRC 32K (big)
}};

}  // namespace

std::optional<PaperDimensions> paperDimensions(int paperSize) {
    const auto found = std::find_if(kPapers.begin(), kPapers.end(),
                                    [&](const PaperEntry& entry) { return entry.number == paperSize; });
    if (found == kPapers.end())
        return std::nullopt;
    const double unit = found->millimetres ? kPointsPerMillimetre : kPointsPerInch;
    return PaperDimensions{found->width * unit, found->height * unit};
}

std::optional<int> paperSizeNumber(PaperDimensions dimensions) {
    const double shorter = std::min(dimensions.width, dimensions.height);
    const double longer = std::max(dimensions.width, dimensions.height);
    for (const PaperEntry& entry : kPapers) {
        const PaperDimensions paper = *paperDimensions(entry.number);
        const auto close = [](double a, double b) { return std::abs(a - b) <= kPointsPerMillimetre; };
        if (close(shorter, std::min(paper.width, paper.height)) &&
            close(longer, std::max(paper.width, paper.height)))
            return entry.number;
    }
    return std::nullopt;
}

}  // namespace spreadsheet
