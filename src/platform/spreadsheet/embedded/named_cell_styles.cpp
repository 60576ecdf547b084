#include "platform/spreadsheet/embedded/named_cell_styles.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "platform/spreadsheet/common/built_in_cell_styles.h"
#include "platform/spreadsheet/embedded/cell_format_xml.h"
#include "platform/spreadsheet/embedded/number_format_styles.h"
#include "platform/spreadsheet/embedded/style_item_list.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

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

std::string cellStyleXml(const spreadsheet::BuiltInCellStyle& style, std::uint32_t formatId) {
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

std::uint32_t cellFormatWithNamedStyle(model::Styles& styles, std::uint32_t style, const QString& name) {
    StyleItemList cellStyles(styles, "cellStyles", "cellStyle");
    StyleItemList styleFormats(styles, "cellStyleXfs", "xf");
    const spreadsheet::BuiltInCellStyle* builtIn = spreadsheet::builtInCellStyle(name);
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
        const std::uint32_t numberFormat =
            numberFormatId(styles, builtIn->numberFormat ? builtIn->numberFormat : "General");
        // A style format lists what its style leaves out as apply flags of 0.
        const std::string leftOut = builtIn->numberFormatOnly
                                        ? " applyFont=\"0\" applyFill=\"0\" applyBorder=\"0\" "
                                          "applyAlignment=\"0\" applyProtection=\"0\""
                                        : "";
        formatId = styleFormats.findOrAdd("<xf numFmtId=\"" + std::to_string(numberFormat) +
                                          "\" fontId=\"0\" fillId=\"0\" borderId=\"0\"" + leftOut + "/>");
        cellStyles.findOrAdd(cellStyleXml(*builtIn, *formatId));
    }
    pugi::xml_document document;
    const std::string xml = styleFormats.item(*formatId);
    document.load_buffer(xml.data(), xml.size());
    const pugi::xml_node xf = document.document_element();
    // The style gives the parts it includes; the cell keeps the others, as the spreadsheet applies a style.
    // A built-in style includes no more than its definition, whatever flags an older file gave it.
    const auto includes = [&](const char* flag) {
        return xf.attribute(flag).as_bool(true) && !(builtIn && builtIn->numberFormatOnly);
    };
    auto& formats = styles.cellFormats();
    model::CellFormat format = style < formats.size() ? formats[style] : model::CellFormat{};
    format.cellStyleFormatId = *formatId;
    if (xf.attribute("applyNumberFormat").as_bool(true))
        format.numberFormatId = xf.attribute("numFmtId").as_uint(0);
    const auto take = [&](std::uint32_t& id, const char* attribute, const char* flag) {
        const std::uint32_t styleId = xf.attribute(attribute).as_uint(0);
        if (includes(flag))
            id = styleId;
        else if (id != styleId)
            setApplyFlag(format, flag);
    };
    take(format.fontId, "fontId", "applyFont");
    take(format.fillId, "fillId", "applyFill");
    take(format.borderId, "borderId", "applyBorder");
    const bool styleAlignment = includes("applyAlignment");
    const bool styleProtection = includes("applyProtection");
    if (styleAlignment || styleProtection) {
        pugi::xml_document own;
        const std::string wrapped = "<xf>" + format.children + "</xf>";
        own.load_buffer(wrapped.data(), wrapped.size());
        std::string children;
        if (const pugi::xml_node alignment =
                (styleAlignment ? xf : own.document_element()).child("alignment"))
            children += printedRaw(alignment);
        if (const pugi::xml_node protection =
                (styleProtection ? xf : own.document_element()).child("protection"))
            children += printedRaw(protection);
        for (const pugi::xml_node child : own.document_element().children())
            if (std::string_view(child.name()) != "alignment" &&
                std::string_view(child.name()) != "protection")
                children += printedRaw(child);
        format.children = children;
    }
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
