#include "platform/spreadsheet/embedded/ooxml/styles_part.h"

#include <array>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

constexpr std::array<std::string_view, 11> kStyleSheetOrder = {
    "numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};

// What a style sheet must hold for a spreadsheet to accept it, for the elements a new workbook lacks.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kDefaultElements = {{
    {"fonts",
     "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"宋体\"/><family val=\"3\"/>"
     "<charset val=\"134\"/></font></fonts>"},
    {"fills",
     "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
     "<fill><patternFill patternType=\"gray125\"/></fill></fills>"},
    {"borders", "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"},
    {"cellStyleXfs",
     "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
     "</cellStyleXfs>"},
    {"cellStyles",
     "<cellStyles count=\"1\"><cellStyle name=\"常规\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"},
}};

std::uint32_t unsignedAttribute(pugi::xml_node node, const char* name) {
    const auto value = parseInteger(node.attribute(name).value());
    return value && *value >= 0 && *value <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(*value) : 0;
}

model::CellFormat readCellFormat(pugi::xml_node xf) {
    model::CellFormat format;
    for (const pugi::xml_attribute attribute : xf.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "numFmtId")
            format.numberFormatId = unsignedAttribute(xf, "numFmtId");
        else if (name == "fontId")
            format.fontId = unsignedAttribute(xf, "fontId");
        else if (name == "fillId")
            format.fillId = unsignedAttribute(xf, "fillId");
        else if (name == "borderId")
            format.borderId = unsignedAttribute(xf, "borderId");
        else if (name == "xfId")
            format.cellStyleFormatId = unsignedAttribute(xf, "xfId");
        else {
            format.otherAttributes += ' ';
            format.otherAttributes += name;
            format.otherAttributes += "=\"";
            appendEscapedAttribute(format.otherAttributes, attribute.value());
            format.otherAttributes += '"';
        }
    }
    for (const pugi::xml_node child : xf.children())
        if (child.type() == pugi::node_element)
            format.children += elementXml(child);
    return format;
}

void appendUnsignedAttribute(std::string& out, std::string_view name, std::uint32_t value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendInteger(out, value);
    out += '"';
}

void appendCellFormats(std::string& out, const std::vector<model::CellFormat>& formats) {
    out += "<cellXfs count=\"";
    appendInteger(out, static_cast<std::int64_t>(formats.size()));
    out += "\">";
    for (const model::CellFormat& format : formats) {
        out += "<xf";
        appendUnsignedAttribute(out, "numFmtId", format.numberFormatId);
        appendUnsignedAttribute(out, "fontId", format.fontId);
        appendUnsignedAttribute(out, "fillId", format.fillId);
        appendUnsignedAttribute(out, "borderId", format.borderId);
        appendUnsignedAttribute(out, "xfId", format.cellStyleFormatId);
        out += format.otherAttributes;
        if (format.children.empty()) {
            out += "/>";
        } else {
            out += '>';
            out += format.children;
            out += "</xf>";
        }
    }
    out += "</cellXfs>";
}

void appendNumberFormats(std::string& out, const std::map<std::uint32_t, std::string>& formats) {
    if (formats.empty())
        return;
    out += "<numFmts count=\"";
    appendInteger(out, static_cast<std::int64_t>(formats.size()));
    out += "\">";
    for (const auto& [id, code] : formats) {
        out += "<numFmt";
        appendUnsignedAttribute(out, "numFmtId", id);
        out += " formatCode=\"";
        appendEscapedAttribute(out, code);
        out += "\"/>";
    }
    out += "</numFmts>";
}

}  // namespace

std::string_view defaultStyleElement(std::string_view name) {
    for (const auto& [element, xml] : kDefaultElements)
        if (element == name)
            return xml;
    return {};
}

void readStyles(std::string_view bytes, const std::string& partName, model::Styles& styles) {
    pugi::xml_document doc;
    parsePart(doc, bytes, partName);
    const pugi::xml_node root = rootElement(doc, "styleSheet", partName);
    styles.rootAttributes() = attributesOf(root);
    styles.numberFormats().clear();
    styles.preserved().clear();
    std::vector<model::CellFormat> formats;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = localNameOf(child);
        if (name == "numFmts") {
            for (const pugi::xml_node format : child.children()) {
                if (localNameOf(format) != "numFmt")
                    continue;
                styles.numberFormats()[unsignedAttribute(format, "numFmtId")] =
                    format.attribute("formatCode").value();
            }
        } else if (name == "cellXfs") {
            for (const pugi::xml_node xf : child.children())
                if (localNameOf(xf) == "xf")
                    formats.push_back(readCellFormat(xf));
        } else {
            styles.preserved().push_back({std::string(child.name()), elementXml(child)});
        }
    }
    if (formats.empty())
        formats.emplace_back();  // style 0 must exist: every cell without s uses it
    styles.cellFormats() = std::move(formats);
}

std::string writeStyles(const model::Styles& styles) {
    std::string out;
    appendXmlDeclaration(out);
    appendRootStart(out, "styleSheet", styles.rootAttributes(), false);
    std::vector<model::PreservedElement> elements = styles.preserved();
    for (const auto& [name, xml] : kDefaultElements) {
        bool present = false;
        for (const model::PreservedElement& element : elements)
            present = present || localName(element.name) == name;
        if (!present)
            elements.push_back({std::string(name), std::string(xml)});
    }
    const std::vector<RankedElement> ranked = rankElements(elements, kStyleSheetOrder);
    std::size_t next = 0;
    appendElementsBelow(out, ranked, next, rankOf("numFmts", kStyleSheetOrder));
    appendNumberFormats(out, styles.numberFormats());
    appendElementsBelow(out, ranked, next, rankOf("cellXfs", kStyleSheetOrder));
    if (styles.cellFormats().empty())
        appendCellFormats(out, {model::CellFormat{}});
    else
        appendCellFormats(out, styles.cellFormats());
    appendElementsBelow(out, ranked, next, static_cast<int>(kStyleSheetOrder.size()) + 1);
    out += "</styleSheet>";
    return out;
}

}  // namespace embedded::ooxml
