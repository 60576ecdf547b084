#include "platform/spreadsheet/embedded/named_cell_styles.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "platform/spreadsheet/embedded/number_format_styles.h"
#include "platform/spreadsheet/embedded/style_item_list.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

struct BuiltInStyle {
    const char* englishName;
    const char* localName;  // as the Chinese spreadsheet names it in the file
    int builtinId;
    const char* numberFormat;
};

constexpr BuiltInStyle kBuiltInStyles[] = {
    {"Normal", "常规", 0, "General"},
    {"Comma", "千位分隔", 3, "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "},
};

struct StyleEntry {
    std::string name;
    std::uint32_t formatId = 0;
    int builtinId = -1;
};

StyleEntry parseEntry(const std::string& xml) {
    pugi::xml_document document;
    document.load_buffer(xml.data(), xml.size());
    const pugi::xml_node node = document.document_element();
    return {node.attribute("name").value(), node.attribute("xfId").as_uint(0),
            node.attribute("builtinId").as_int(-1)};
}

const BuiltInStyle* builtInNamed(const QString& name) {
    for (const BuiltInStyle& style : kBuiltInStyles)
        if (name == QLatin1String(style.englishName) || name == QString::fromUtf8(style.localName))
            return &style;
    return nullptr;
}

std::string cellStyleXml(const BuiltInStyle& style, std::uint32_t formatId) {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("cellStyle");
    node.append_attribute("name").set_value(style.localName);
    node.append_attribute("xfId").set_value(formatId);
    node.append_attribute("builtinId").set_value(style.builtinId);
    std::ostringstream text;
    node.print(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

constexpr int kHyperlinkBuiltinId = 8;
// The theme's colour of hyperlinks.
constexpr int kHyperlinkThemeColor = 10;

std::string printedRaw(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

// The workbook's default font, underlined and in the theme's hyperlink colour.
std::string hyperlinkFontXml(const std::string& defaultFont) {
    pugi::xml_document document;
    document.load_buffer(defaultFont.data(), defaultFont.size());
    pugi::xml_node font = document.document_element();
    if (!font)
        font = document.append_child("font");
    font.remove_child("u");
    font.remove_child("color");
    const pugi::xml_node size = font.child("sz");
    const pugi::xml_node underline = size ? font.insert_child_before("u", size) : font.prepend_child("u");
    static_cast<void>(underline);
    pugi::xml_node color = size ? font.insert_child_after("color", size) : font.append_child("color");
    color.append_attribute("theme").set_value(kHyperlinkThemeColor);
    return printedRaw(font);
}

// The cell style format of the workbook's hyperlink style, added with its font when missing.
std::uint32_t hyperlinkStyleFormat(model::Styles& styles) {
    StyleItemList cellStyles(styles, "cellStyles", "cellStyle");
    for (std::uint32_t i = 0; i < cellStyles.size(); ++i) {
        const StyleEntry entry = parseEntry(cellStyles.item(i));
        if (entry.builtinId == kHyperlinkBuiltinId || entry.name == "超链接" || entry.name == "Hyperlink")
            return entry.formatId;
    }
    StyleItemList fonts(styles, "fonts", "font");
    const std::uint32_t fontId = fonts.findOrAdd(hyperlinkFontXml(fonts.item(0)));
    StyleItemList styleFormats(styles, "cellStyleXfs", "xf");
    const std::uint32_t formatId = styleFormats.findOrAdd(
        "<xf numFmtId=\"0\" fontId=\"" + std::to_string(fontId) +
        "\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"0\" applyFill=\"0\" applyBorder=\"0\" "
        "applyAlignment=\"0\" applyProtection=\"0\"/>");
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("cellStyle");
    node.append_attribute("name").set_value("超链接");
    node.append_attribute("xfId").set_value(formatId);
    node.append_attribute("builtinId").set_value(kHyperlinkBuiltinId);
    cellStyles.findOrAdd(printedRaw(node));
    return formatId;
}

}  // namespace

std::uint32_t cellFormatWithHyperlinkStyle(model::Styles& styles, std::uint32_t style) {
    const std::uint32_t formatId = hyperlinkStyleFormat(styles);
    StyleItemList styleFormats(styles, "cellStyleXfs", "xf");
    pugi::xml_document document;
    const std::string xml = styleFormats.item(formatId);
    document.load_buffer(xml.data(), xml.size());
    auto& formats = styles.cellFormats();
    model::CellFormat format = style < formats.size() ? formats[style] : model::CellFormat{};
    format.fontId = document.document_element().attribute("fontId").as_uint(0);
    format.cellStyleFormatId = formatId;
    auto found = std::find(formats.begin(), formats.end(), format);
    if (found == formats.end())
        found = formats.insert(formats.end(), std::move(format));
    return static_cast<std::uint32_t>(found - formats.begin());
}

std::uint32_t cellFormatOfNamedStyle(model::Styles& styles, const QString& name) {
    StyleItemList cellStyles(styles, "cellStyles", "cellStyle");
    StyleItemList styleFormats(styles, "cellStyleXfs", "xf");
    const BuiltInStyle* builtIn = builtInNamed(name);
    std::optional<std::uint32_t> formatId;
    for (std::uint32_t i = 0; i < cellStyles.size() && !formatId; ++i) {
        const StyleEntry entry = parseEntry(cellStyles.item(i));
        if (QString::fromStdString(entry.name) == name || (builtIn && entry.builtinId == builtIn->builtinId))
            formatId = entry.formatId;
    }
    if (!formatId) {
        if (!builtIn)
            throw spreadsheet::SpreadsheetError(
                QStringLiteral("提示：工作簿中没有名为“%1”的样式。").arg(name));
        const std::uint32_t numberFormat = numberFormatId(styles, builtIn->numberFormat);
        formatId =
            styleFormats.findOrAdd("<xf numFmtId=\"" + std::to_string(numberFormat) +
                                   "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"1\"/>");
        cellStyles.findOrAdd(cellStyleXml(*builtIn, *formatId));
    }
    // The cell takes the style's whole look: its own formatting goes, as when the spreadsheet applies a
    // style.
    pugi::xml_document document;
    const std::string xml = styleFormats.item(*formatId);
    document.load_buffer(xml.data(), xml.size());
    const pugi::xml_node xf = document.document_element();
    model::CellFormat format;
    format.numberFormatId = xf.attribute("numFmtId").as_uint(0);
    format.fontId = xf.attribute("fontId").as_uint(0);
    format.fillId = xf.attribute("fillId").as_uint(0);
    format.borderId = xf.attribute("borderId").as_uint(0);
    format.cellStyleFormatId = *formatId;
    auto& formats = styles.cellFormats();
    auto found = std::find(formats.begin(), formats.end(), format);
    if (found == formats.end())
        found = formats.insert(formats.end(), std::move(format));
    return static_cast<std::uint32_t>(found - formats.begin());
}

QString namedStyleOf(model::Styles& styles, std::uint32_t style) {
    if (style >= styles.cellFormats().size())
        return {};
    const std::uint32_t formatId = styles.cellFormats()[style].cellStyleFormatId;
    StyleItemList cellStyles(styles, "cellStyles", "cellStyle");
    for (std::uint32_t i = 0; i < cellStyles.size(); ++i) {
        const StyleEntry entry = parseEntry(cellStyles.item(i));
        if (entry.formatId == formatId)
            return QString::fromStdString(entry.name);
    }
    return {};
}

}  // namespace embedded
