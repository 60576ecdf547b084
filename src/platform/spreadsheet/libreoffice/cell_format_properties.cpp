/*
 * Translates cell formats in both directions, property by property. Reading builds a complete
 * description from one cell; writing touches only what the change carries, so other properties of
 * the target cells stay as they are. The small converters above them come in pairs for borders and
 * alignments, and where the office has fewer choices than the spreadsheet, several values share
 * one office value and read back as the commoner one. Number formats pass through the shared
 * table, which maps between format codes and the office's keys.
 */
#include "platform/spreadsheet/libreoffice/cell_format_properties.h"

#include <cmath>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/util/CellProtection.hpp>

#include "platform/spreadsheet/common/standard_theme.h"
#include "platform/spreadsheet/libreoffice/number_format_table.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using spreadsheet::BorderWeight;
using spreadsheet::Color;
using spreadsheet::HorizontalAlignment;
using spreadsheet::VerticalAlignment;

// One indent step is three characters of the default font, 21 pixels at 96 pixels an inch.
constexpr double kIndentStep = 21 * 2540.0 / 96.0;

// The position here is also the index into the borders of a format and of a change, for reading
// and writing alike, so the order must match theirs.
const char* const kBorderProperties[4] = {"LeftBorder2", "RightBorder2", "TopBorder2", "BottomBorder2"};

// The office keeps RGB colours only: a theme colour becomes the standard theme's, tinted as the spreadsheet
// tints it.
sal_Int32 officeColour(const Color& colour) {
    // An explicit RGB value wins over a theme index. The index is clamped to 0 to 11 to stay
    // inside the theme table, and a colour with neither takes entry 0.
    std::uint32_t rgb = colour.rgb.value_or(spreadsheet::kStandardThemeColors[static_cast<std::size_t>(
        std::clamp(colour.theme.value_or(0), 0, 11))]);
    if (colour.tint != 0)
        rgb = spreadsheet::tintedRgb(rgb, colour.tint);
    return static_cast<sal_Int32>(rgb);
}

// The office reports an automatic colour as -1, so a negative value means no colour of its own.
// The mask keeps the lower 24 bits, red, green and blue.
std::optional<Color> spreadsheetColour(sal_Int32 value) {
    if (value < 0)
        return std::nullopt;
    return Color::fromRgb(static_cast<std::uint32_t>(value) & 0xFFFFFF);
}

// Widths are hundredths of a millimetre. The limits lie between the widths lineOf writes (2, 26,
// 53, 79), so a written border reads back with its weight, and lines of other widths fall into the
// nearest band: 30 is Thin, 40 is Medium.
BorderWeight weightOf(const css::table::BorderLine2& line) {
    const int width = std::max<int>(line.LineWidth, line.OuterLineWidth);
    if (width == 0)
        return BorderWeight::None;
    if (width <= 5)
        return BorderWeight::Hairline;
    if (width <= 35)
        return BorderWeight::Thin;
    if (width <= 60)
        return BorderWeight::Medium;
    return BorderWeight::Thick;
}

// The table is indexed by the weight's numeric value, so its order must follow the enumeration.
// The first entry gives a line of width 0, which takes an existing border away. A border without a
// colour is written as black.
css::table::BorderLine2 lineOf(const spreadsheet::Border& border) {
    css::table::BorderLine2 line;
    static constexpr sal_Int16 widths[] = {0, 2, 26, 53, 79};
    line.OuterLineWidth = widths[static_cast<int>(border.weight)];
    line.LineWidth = widths[static_cast<int>(border.weight)];
    line.LineStyle = css::table::BorderLineStyle::SOLID;
    line.Color = border.color ? officeColour(*border.color) : 0;
    return line;
}

HorizontalAlignment horizontalOf(css::table::CellHoriJustify justify) {
    switch (justify) {
        case css::table::CellHoriJustify_LEFT:
            return HorizontalAlignment::Left;
        case css::table::CellHoriJustify_CENTER:
            return HorizontalAlignment::Center;
        case css::table::CellHoriJustify_RIGHT:
            return HorizontalAlignment::Right;
        case css::table::CellHoriJustify_BLOCK:
            return HorizontalAlignment::Justify;
        case css::table::CellHoriJustify_REPEAT:
            return HorizontalAlignment::Fill;
        // Covers the office's standard justification, which officeHorizontal writes for General.
        default:
            return HorizontalAlignment::General;
    }
}

// Not fully reversible: CenterAcrossSelection reads back as Center and Distributed as Justify. The
// switch has no default, so a compiler can warn when a new alignment is not handled.
css::table::CellHoriJustify officeHorizontal(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Left:
            return css::table::CellHoriJustify_LEFT;
        case HorizontalAlignment::Center:
        case HorizontalAlignment::CenterAcrossSelection:  // the office centres in the cell
            return css::table::CellHoriJustify_CENTER;
        case HorizontalAlignment::Right:
            return css::table::CellHoriJustify_RIGHT;
        case HorizontalAlignment::Justify:
        case HorizontalAlignment::Distributed:
            return css::table::CellHoriJustify_BLOCK;
        case HorizontalAlignment::Fill:
            return css::table::CellHoriJustify_REPEAT;
        case HorizontalAlignment::General:
            break;
    }
    return css::table::CellHoriJustify_STANDARD;
}

VerticalAlignment verticalOf(sal_Int32 justify) {
    switch (justify) {
        case css::table::CellVertJustify2::TOP:
            return VerticalAlignment::Top;
        case css::table::CellVertJustify2::CENTER:
            return VerticalAlignment::Center;
        case css::table::CellVertJustify2::BLOCK:
            return VerticalAlignment::Justify;
        // The office's standard position also ends here, so a cell without a vertical setting
        // reads as Bottom.
        default:
            return VerticalAlignment::Bottom;
    }
}

sal_Int32 officeVertical(VerticalAlignment alignment) {
    switch (alignment) {
        case VerticalAlignment::Top:
            return css::table::CellVertJustify2::TOP;
        case VerticalAlignment::Center:
            return css::table::CellVertJustify2::CENTER;
        case VerticalAlignment::Justify:
        case VerticalAlignment::Distributed:
            return css::table::CellVertJustify2::BLOCK;
        case VerticalAlignment::Bottom:
            break;
    }
    return css::table::CellVertJustify2::BOTTOM;
}

}  // namespace

// Expects a single cell or cells formatted alike. Each value is taken out with a typed get, which
// throws when the property is void or of another type, so a caller gets a complete format or an
// exception.
spreadsheet::CellFormat readCellFormat(const css::uno::Reference<css::beans::XPropertySet>& cell,
                                       NumberFormatTable& numberFormats) {
    spreadsheet::CellFormat format;
    const auto value = [&](const char* name) {
        return cell->getPropertyValue(rtl::OUString::createFromAscii(name));
    };
    format.numberFormat = numberFormats.code(value("NumberFormat").get<sal_Int32>());
    format.fontName = toQString(value("CharFontName").get<rtl::OUString>());
    format.fontSize = value("CharHeight").get<float>();
    // Weights from semibold up count as bold; writing knows only BOLD and NORMAL, so a semibold
    // font carried over becomes bold.
    format.bold = value("CharWeight").get<float>() >= css::awt::FontWeight::SEMIBOLD;
    format.fontColor = spreadsheetColour(value("CharColor").get<sal_Int32>());
    // The background colour has a meaning only when the cell is not transparent; otherwise pattern
    // and colour keep their defaults.
    if (!value("IsCellBackgroundTransparent").get<bool>()) {
        format.fillPattern = QStringLiteral("solid");
        format.fillColor = spreadsheetColour(value("CellBackColor").get<sal_Int32>());
    }
    for (int edge = 0; edge < 4; ++edge) {
        const auto line = value(kBorderProperties[edge]).get<css::table::BorderLine2>();
        format.borders[edge].weight = weightOf(line);
        // Black is left out because lineOf writes it for a border without a colour. An explicitly
        // black border therefore also reads back without one.
        if (format.borders[edge].weight != BorderWeight::None && line.Color != 0)
            format.borders[edge].color = spreadsheetColour(line.Color);
    }
    format.horizontal = horizontalOf(value("HoriJustify").get<css::table::CellHoriJustify>());
    format.vertical = verticalOf(value("VertJustify").get<sal_Int32>());
    // Rounding undoes the loss of writing whole units: a step is 555.625, so indent 2 is stored as
    // 1111, and 1111 / 555.625 is 1.9996, which rounds to 2 where truncation would give 1.
    format.indent = static_cast<int>(std::lround(value("ParaIndent").get<sal_Int16>() / kIndentStep));
    format.wrapText = value("IsTextWrapped").get<bool>();
    format.locked = value("CellProtection").get<css::util::CellProtection>().IsLocked;
    return format;
}

void writeFormatChange(const css::uno::Reference<css::beans::XPropertySet>& cells,
                       const spreadsheet::FormatChange& change, NumberFormatTable& numberFormats) {
    const auto set = [&](const char* name, const Any& value) {
        cells->setPropertyValue(rtl::OUString::createFromAscii(name), value);
    };
    if (change.numberFormat)
        set("NumberFormat", Any(numberFormats.key(*change.numberFormat)));
    if (change.fontName)
        set("CharFontName", Any(toOUString(*change.fontName)));
    if (change.fontSize)
        set("CharHeight", Any(static_cast<float>(*change.fontSize)));
    if (change.bold)
        set("CharWeight", Any(*change.bold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
    if (change.fontColor)
        set("CharColor", Any(officeColour(*change.fontColor)));
    // A pattern of "none" beats a colour in the same change, since setting the colour afterwards
    // would fill the cells again. Other patterns write nothing themselves; the fill then comes
    // from the colour alone.
    if (change.fillPattern && *change.fillPattern == QLatin1String("none"))
        set("IsCellBackgroundTransparent", Any(true));
    // A colour on a cell without a pattern makes its fill solid.
    if (change.fillColor && !(change.fillPattern && *change.fillPattern == QLatin1String("none")))
        set("CellBackColor", Any(officeColour(*change.fillColor)));
    for (int edge = 0; edge < 4; ++edge)
        if (change.borders[edge])
            set(kBorderProperties[edge], Any(lineOf(*change.borders[edge])));
    if (change.horizontal)
        set("HoriJustify", Any(officeHorizontal(*change.horizontal)));
    if (change.vertical)
        set("VertJustify", Any(officeVertical(*change.vertical)));
    if (change.indent)
        set("ParaIndent", Any(static_cast<sal_Int16>(std::lround(*change.indent * kIndentStep))));
    if (change.wrapText)
        set("IsTextWrapped", Any(*change.wrapText));
    if (change.locked) {
        // The property is one structure that also holds the flags for hiding formulas and
        // printing. It is read first and written back whole, so that only the lock changes.
        auto protection = cells->getPropertyValue("CellProtection").get<css::util::CellProtection>();
        protection.IsLocked = *change.locked;
        set("CellProtection", Any(protection));
    }
}

// Fields are set even where the format holds a default, so that the target's own formatting is
// replaced and not mixed with the source's.
spreadsheet::FormatChange asChange(const spreadsheet::CellFormat& format) {
    spreadsheet::FormatChange change;
    change.numberFormat = format.numberFormat;
    change.fontName = format.fontName;
    change.fontSize = format.fontSize;
    change.bold = format.bold;
    // A missing font colour becomes black; left unset, the target cells would keep the colour they
    // had.
    change.fontColor = format.fontColor.value_or(Color::fromRgb(0));
    change.fillPattern = format.fillPattern;
    if (format.fillColor)
        change.fillColor = format.fillColor;
    // Edges without a line are included too: their weight None is written as width 0 and clears
    // the target's border.
    for (int edge = 0; edge < 4; ++edge)
        change.borders[edge] = format.borders[edge];
    change.horizontal = format.horizontal;
    change.vertical = format.vertical;
    change.indent = format.indent;
    change.wrapText = format.wrapText;
    change.locked = format.locked;
    return change;
}

}  // namespace libreoffice
