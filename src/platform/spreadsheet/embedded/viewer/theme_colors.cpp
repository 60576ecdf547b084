/*
 * Builds a twelve-colour table for a workbook and turns cell colour references into concrete
 * colours. The table starts as the standard theme and is then overwritten slot by slot with what
 * the workbook's theme XML gives, so a missing part, a failed parse or an unreadable slot leaves
 * standard colours in place. Resolving looks up the base colour first and applies the tint last.
 */
#include "platform/spreadsheet/embedded/viewer/theme_colors.h"

#include <algorithm>
#include <pugixml.hpp>
#include <string_view>

#include "platform/spreadsheet/common/standard_theme.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::viewer {
namespace {

using ooxml::localName;

// The theme part lists dark 1, light 1, dark 2, light 2, ...; cells number light before dark.
constexpr std::array<std::string_view, 12> kSchemeSlots = {"lt1",     "dk1",     "lt2",     "dk2",
                                                           "accent1", "accent2", "accent3", "accent4",
                                                           "accent5", "accent6", "hlink",   "folHlink"};

// Part names are compared in lower case, so "xl/Theme/Theme1.xml" is found too. The first match
// wins, and nullptr means the workbook carries no theme.
const std::string* themePart(const model::Workbook& workbook) {
    for (const auto& [name, bytes] : workbook.carriedParts()) {
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (folded.starts_with("xl/theme/") && folded.ends_with(".xml"))
            return &bytes;
    }
    return nullptr;
}

pugi::xml_node descendantNamed(pugi::xml_node node, std::string_view name) {
    return node.find_node([&](pugi::xml_node candidate) {
        return candidate.type() == pugi::node_element && localName(candidate.name()) == name;
    });
}

// The RGB of one scheme slot: an sRGB value, or a system colour's last known value.
std::optional<QRgb> slotColour(pugi::xml_node slot) {
    // An empty slot node has no children, so a scheme lacking the slot ends in std::nullopt.
    for (const pugi::xml_node child : slot.children()) {
        const std::string_view kind = localName(child.name());
        const char* value = kind == "srgbClr"  ? child.attribute("val").value()
                            : kind == "sysClr" ? child.attribute("lastClr").value()
                                               : "";
        // Six digits are RRGGBB: "4472C4" becomes 0x4472C4. A missing attribute reads as empty and
        // is passed over.
        if (std::string_view(value).size() == 6)
            return static_cast<QRgb>(std::strtoul(value, nullptr, 16));
    }
    return std::nullopt;
}

}  // namespace

ThemeColors::ThemeColors() {
    std::copy(spreadsheet::kStandardThemeColors.begin(), spreadsheet::kStandardThemeColors.end(),
              colours_.begin());
}

ThemeColors ThemeColors::of(const model::Workbook& workbook) {
    ThemeColors theme;
    const std::string* part = themePart(workbook);
    if (!part)
        return theme;
    pugi::xml_document document;
    if (!document.load_buffer(part->data(), part->size()))
        return theme;  // an unreadable theme shows in the standard colours; the part itself is carried as is
    // Without a scheme this node is null, every search below it finds nothing, and the standard
    // colours remain.
    const pugi::xml_node scheme = descendantNamed(document, "clrScheme");
    for (std::size_t slot = 0; slot < kSchemeSlots.size(); ++slot)
        if (const std::optional<QRgb> colour = slotColour(descendantNamed(scheme, kSchemeSlots[slot])))
            theme.colours_[slot] = *colour;
    return theme;
}

// An explicit RGB wins over a theme index. With neither, or an index outside 0 to 11, the result
// is an invalid QColor, which callers can test with isValid().
QColor ThemeColors::resolve(const spreadsheet::Color& color) const {
    QColor base;
    if (color.rgb)
        base = QColor::fromRgb(*color.rgb);
    else if (color.theme && *color.theme >= 0 && *color.theme < static_cast<int>(colours_.size()))
        base = QColor::fromRgb(colours_[static_cast<std::size_t>(*color.theme)]);
    else
        return {};
    return color.tint == 0 ? base : tinted(base, color.tint);
}

QColor tinted(const QColor& colour, double tint) {
    // QColor::rgb() sets the alpha byte to 0xFF; the mask leaves only the RGB for the tint
    // calculation.
    return QColor::fromRgb(static_cast<QRgb>(spreadsheet::tintedRgb(colour.rgb() & 0xFFFFFF, tint)));
}

}  // namespace embedded::viewer
