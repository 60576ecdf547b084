#pragma once
// How a worksheet's cells look beyond their number format: font, fill, borders, alignment and the locked
// flag, merged areas, and the paste-special and clear operations that carry or drop formats.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/spreadsheet/address.h"

namespace spreadsheet {

class Range;

// A colour as the workbook stores it: an RGB value, or a colour of the workbook's theme lightened (tint
// above 0) or darkened (below 0), as the spreadsheet's tint-and-shade does.
struct Color {
    std::optional<std::uint32_t> rgb;  // 0xRRGGBB
    std::optional<int> theme;          // 0..11
    double tint = 0;
    static Color fromRgb(std::uint32_t value) { return {value, std::nullopt, 0}; }
    // By the index the file stores (light 1, dark 1, light 2, dark 2, accents 1-6, hyperlinks: 0..11).
    static Color fromTheme(int index, double tint = 0) { return {std::nullopt, index, tint}; }
    // By the spreadsheet's object-model number, as users and macros name theme colours: 1 "background 1"
    // (white in the standard theme), 2 "text 1", 3 "background 2", 4 "text 2", 5..10 accents 1-6, 11 and
    // 12 the hyperlink colours. The object model counts from 1 in the file's order, so n is index n - 1.
    static Color fromThemeColor(int themeColor, double tint = 0) { return fromTheme(themeColor - 1, tint); }
    friend bool operator==(const Color&, const Color&) = default;
};

enum class HorizontalAlignment {
    General,
    Left,
    Center,
    Right,
    Fill,
    Justify,
    CenterAcrossSelection,
    Distributed
};
enum class VerticalAlignment { Top, Center, Bottom, Justify, Distributed };
enum class BorderEdge { Left, Right, Top, Bottom };
enum class BorderWeight { None, Hairline, Thin, Medium, Thick };

struct Border {
    BorderWeight weight = BorderWeight::None;
    std::optional<Color> color;  // none: automatic
    friend bool operator==(const Border&, const Border&) = default;
};

// What one cell shows. The fill pattern is the file's name ("none", "solid", "gray125"); fillColor is the
// cell's interior colour and patternColor the colour of a pattern's lines.
struct CellFormat {
    QString namedStyle;  // as the workbook names it: "常规", "千位分隔"
    QString numberFormat = QStringLiteral("General");
    QString fontName;
    double fontSize = 11;
    bool bold = false;
    std::optional<Color> fontColor;
    QString fillPattern = QStringLiteral("none");
    std::optional<Color> fillColor;
    std::optional<Color> patternColor;
    std::array<Border, 4> borders;  // by BorderEdge
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    int indent = 0;
    bool wrapText = false;
    bool locked = true;
};

// The properties a format change sets; those left empty stay as each cell has them. Setting fillColor on
// a cell without a pattern makes its fill solid, as the spreadsheet does.
struct FormatChange {
    std::optional<QString> numberFormat;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<Color> fontColor;
    std::optional<QString> fillPattern;
    std::optional<Color> fillColor;
    std::optional<Color> patternColor;
    std::array<std::optional<Border>, 4> borders;  // by BorderEdge
    std::optional<HorizontalAlignment> horizontal;
    std::optional<VerticalAlignment> vertical;
    std::optional<int> indent;  // 0..250
    std::optional<bool> wrapText;
    std::optional<bool> locked;
};

enum class PasteKind { Formats, Values };

class CellFormatting {
  public:
    virtual ~CellFormatting() = default;

    virtual CellFormat format(CellAddress cell) = 0;
    virtual void applyFormat(const RangeAddress& address, const FormatChange& change) = 0;
    // Gives the cells a named style, as the spreadsheet applies one: the parts of the look that the style
    // includes come from it, the others stay as each cell has them ("Normal" includes every part, "Comma"
    // the number format alone). Built-in styles are known by their English names too and are added to a
    // workbook that lacks them.
    virtual void applyNamedStyle(const RangeAddress& address, const QString& name) = 0;

    // Merging keeps the top-left cell's value and clears the others, and absorbs the merged areas it
    // overlaps. Unmerging splits every merged area that overlaps the range.
    virtual void merge(const RangeAddress& address) = 0;
    virtual void unmerge(const RangeAddress& address) = 0;
    // The merged area that holds the cell; std::nullopt when it is not merged.
    virtual std::optional<RangeAddress> mergeArea(CellAddress cell) = 0;
    virtual std::vector<RangeAddress> mergedAreas() = 0;

    // Pastes from source (on this or another sheet, in this or another workbook) to the range that starts
    // at destination's top-left cell and has source's size. Formats carry cell formats and merged areas;
    // values carry what the cells show, formula results as values, and leave the formats alone.
    virtual void pasteSpecial(const Range& source, CellAddress destination, PasteKind kind) = 0;
    // Removes values, formulas and formats, and the merged areas that overlap the range.
    virtual void clear(const RangeAddress& address) = 0;

  protected:
    CellFormatting() = default;
};

}  // namespace spreadsheet
