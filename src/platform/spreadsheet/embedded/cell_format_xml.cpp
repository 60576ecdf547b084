#include "platform/spreadsheet/embedded/cell_format_xml.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <pugixml.hpp>
#include <span>
#include <sstream>
#include <string_view>

#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded {
namespace {

using spreadsheet::Border;
using spreadsheet::BorderWeight;
using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;
using spreadsheet::VerticalAlignment;

// Child orders the spreadsheet insists on.
constexpr std::array<std::string_view, 15> kFontOrder = {
    "b",         "i",  "strike", "condense", "extend", "outline", "shadow", "u",
    "vertAlign", "sz", "color",  "name",     "family", "charset", "scheme"};
constexpr std::array<std::string_view, 9> kBorderOrder = {
    "start", "left", "end", "right", "top", "bottom", "diagonal", "vertical", "horizontal"};
constexpr std::array<std::string_view, 3> kFormatOrder = {"alignment", "protection", "extLst"};
constexpr std::array<std::string_view, 4> kEdgeNames = {"left", "right", "top", "bottom"};
constexpr std::array<std::string_view, 8> kHorizontalNames = {
    "general", "left", "center", "right", "fill", "justify", "centerContinuous", "distributed"};
constexpr std::array<std::string_view, 5> kVerticalNames = {"top", "center", "bottom", "justify",
                                                            "distributed"};

std::string serialized(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

pugi::xml_node loadItem(pugi::xml_document& document, const std::string& xml, const char* fallbackName) {
    if (!document.load_buffer(xml.data(), xml.size()) || !document.document_element())
        document.append_child(fallbackName);
    return document.document_element();
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
    for (const pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && ooxml::localName(child.name()) == name)
            return child;
    return {};
}

int rankIn(std::span<const std::string_view> order, std::string_view name) {
    const auto found = std::find(order.begin(), order.end(), name);
    return static_cast<int>(found - order.begin());
}

// The child `name`, created in its place by `order` when missing.
pugi::xml_node childInOrder(pugi::xml_node parent, std::string_view name,
                            std::span<const std::string_view> order) {
    if (pugi::xml_node existing = childNamed(parent, name))
        return existing;
    const int rank = rankIn(order, name);
    const std::string text(name);
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && rankIn(order, ooxml::localName(child.name())) > rank)
            return parent.insert_child_before(text.c_str(), child);
    return parent.append_child(text.c_str());
}

void setAttribute(pugi::xml_node node, const char* name, const char* value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(value);
}

std::optional<Color> readColor(pugi::xml_node node) {
    if (!node)
        return std::nullopt;
    Color color;
    if (const pugi::xml_attribute rgb = node.attribute("rgb")) {
        const unsigned long argb = std::strtoul(rgb.value(), nullptr, 16);
        color.rgb = static_cast<std::uint32_t>(argb & 0xFFFFFFu);
    } else if (const pugi::xml_attribute theme = node.attribute("theme")) {
        color.theme = theme.as_int();
    } else {
        return std::nullopt;  // automatic or indexed: not a colour a caller set
    }
    color.tint = node.attribute("tint").as_double(0);
    return color;
}

void writeColor(pugi::xml_node node, const Color& color) {
    for (const char* name : {"rgb", "theme", "tint", "indexed", "auto"})
        node.remove_attribute(name);
    if (color.rgb) {
        char text[9];
        std::snprintf(text, sizeof text, "FF%06X", static_cast<unsigned>(*color.rgb & 0xFFFFFFu));
        node.append_attribute("rgb").set_value(text);
    } else if (color.theme) {
        node.append_attribute("theme").set_value(*color.theme);
    }
    if (color.tint != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", color.tint);
        node.append_attribute("tint").set_value(text);
    }
}

const char* borderStyleName(BorderWeight weight) {
    switch (weight) {
        case BorderWeight::Hairline:
            return "hair";
        case BorderWeight::Thin:
            return "thin";
        case BorderWeight::Medium:
            return "medium";
        case BorderWeight::Thick:
            return "thick";
        case BorderWeight::None:
            break;
    }
    return nullptr;
}

BorderWeight borderWeightOf(std::string_view style) {
    if (style.empty() || style == "none")
        return BorderWeight::None;
    if (style == "hair")
        return BorderWeight::Hairline;
    if (style == "thick" || style == "double")
        return BorderWeight::Thick;
    if (style.starts_with("medium") || style == "slantDashDot")
        return BorderWeight::Medium;
    return BorderWeight::Thin;
}

pugi::xml_node fillPatternNode(pugi::xml_node fill) {
    if (pugi::xml_node pattern = childNamed(fill, "patternFill"))
        return pattern;
    // A gradient gives way to a pattern fill when the fill is changed.
    if (pugi::xml_node gradient = childNamed(fill, "gradientFill"))
        fill.remove_child(gradient);
    return fill.append_child("patternFill");
}

}  // namespace

void readFontXml(const std::string& xml, spreadsheet::CellFormat& out) {
    pugi::xml_document document;
    const pugi::xml_node font = loadItem(document, xml, "font");
    out.fontName = QString::fromUtf8(childNamed(font, "name").attribute("val").value());
    out.fontSize = childNamed(font, "sz").attribute("val").as_double(11);
    const pugi::xml_node bold = childNamed(font, "b");
    out.bold = bold && bold.attribute("val").as_bool(true);
    out.fontColor = readColor(childNamed(font, "color"));
}

void readFillXml(const std::string& xml, spreadsheet::CellFormat& out) {
    pugi::xml_document document;
    const pugi::xml_node pattern = childNamed(loadItem(document, xml, "fill"), "patternFill");
    const char* type = pattern.attribute("patternType").value();
    out.fillPattern = QString::fromUtf8(*type ? type : "none");
    const std::optional<Color> foreground = readColor(childNamed(pattern, "fgColor"));
    if (out.fillPattern == QLatin1String("solid")) {
        out.fillColor = foreground;
        out.patternColor.reset();
    } else {
        out.fillColor = readColor(childNamed(pattern, "bgColor"));
        out.patternColor = foreground;
    }
}

void readBorderXml(const std::string& xml, spreadsheet::CellFormat& out) {
    pugi::xml_document document;
    const pugi::xml_node border = loadItem(document, xml, "border");
    for (std::size_t edge = 0; edge < kEdgeNames.size(); ++edge) {
        pugi::xml_node node = childNamed(border, kEdgeNames[edge]);
        if (!node && (edge == 0 || edge == 1))
            node = childNamed(border, edge == 0 ? "start" : "end");
        out.borders[edge] = {borderWeightOf(node.attribute("style").value()),
                             readColor(childNamed(node, "color"))};
    }
}

void readAlignmentAndProtection(const model::CellFormat& format, spreadsheet::CellFormat& out) {
    if (format.children.empty())
        return;
    pugi::xml_document document;
    const std::string wrapped = "<xf>" + format.children + "</xf>";
    if (!document.load_buffer(wrapped.data(), wrapped.size()))
        return;
    const pugi::xml_node xf = document.document_element();
    const pugi::xml_node alignment = childNamed(xf, "alignment");
    const std::string_view horizontal = alignment.attribute("horizontal").value();
    for (std::size_t i = 0; i < kHorizontalNames.size(); ++i)
        if (kHorizontalNames[i] == horizontal)
            out.horizontal = static_cast<HorizontalAlignment>(i);
    const std::string_view vertical = alignment.attribute("vertical").value();
    for (std::size_t i = 0; i < kVerticalNames.size(); ++i)
        if (kVerticalNames[i] == vertical)
            out.vertical = static_cast<VerticalAlignment>(i);
    out.indent = alignment.attribute("indent").as_int(0);
    out.wrapText = alignment.attribute("wrapText").as_bool(false);
    out.locked = childNamed(xf, "protection").attribute("locked").as_bool(true);
}

bool changesFont(const FormatChange& change) {
    return change.fontName || change.fontSize || change.bold || change.fontColor;
}

bool changesFill(const FormatChange& change) {
    return change.fillPattern || change.fillColor || change.patternColor;
}

bool changesBorder(const FormatChange& change) {
    return std::any_of(change.borders.begin(), change.borders.end(),
                       [](const auto& b) { return b.has_value(); });
}

bool changesAlignment(const FormatChange& change) {
    return change.horizontal || change.vertical || change.indent || change.wrapText;
}

std::string changedFontXml(const std::string& xml, const FormatChange& change) {
    pugi::xml_document document;
    pugi::xml_node font = loadItem(document, xml, "font");
    if (change.bold) {
        if (*change.bold)
            childInOrder(font, "b", kFontOrder).remove_attribute("val");
        else if (pugi::xml_node bold = childNamed(font, "b"))
            font.remove_child(bold);
    }
    if (change.fontSize) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", *change.fontSize);
        setAttribute(childInOrder(font, "sz", kFontOrder), "val", text);
    }
    if (change.fontColor)
        writeColor(childInOrder(font, "color", kFontOrder), *change.fontColor);
    if (change.fontName) {
        setAttribute(childInOrder(font, "name", kFontOrder), "val", change.fontName->toUtf8().constData());
        // The theme's font scheme would override the name.
        if (pugi::xml_node scheme = childNamed(font, "scheme"))
            font.remove_child(scheme);
    }
    return serialized(font);
}

std::string changedFillXml(const std::string& xml, const FormatChange& change) {
    pugi::xml_document document;
    pugi::xml_node fill = loadItem(document, xml, "fill");
    pugi::xml_node pattern = fillPatternNode(fill);
    std::string type = pattern.attribute("patternType").value();
    if (change.fillPattern)
        type = change.fillPattern->toStdString();
    else if (change.fillColor && (type.empty() || type == "none"))
        type = "solid";
    setAttribute(pattern, "patternType", type.c_str());
    const bool solid = type == "solid";
    // In a solid fill the foreground is the whole colour; in a pattern the background lies under its lines.
    if (change.fillColor) {
        const char* name = solid ? "fgColor" : "bgColor";
        pugi::xml_node node = childNamed(pattern, name);
        if (!node)
            node = solid ? pattern.prepend_child(name) : pattern.append_child(name);
        writeColor(node, *change.fillColor);
    }
    if (change.patternColor && !solid) {
        pugi::xml_node node = childNamed(pattern, "fgColor");
        if (!node)
            node = pattern.prepend_child("fgColor");
        writeColor(node, *change.patternColor);
    }
    if (type == "none")
        pattern.remove_children();
    return serialized(fill);
}

std::string changedBorderXml(const std::string& xml, const FormatChange& change) {
    pugi::xml_document document;
    pugi::xml_node border = loadItem(document, xml, "border");
    for (std::size_t edge = 0; edge < kEdgeNames.size(); ++edge) {
        if (!change.borders[edge])
            continue;
        const Border& wanted = *change.borders[edge];
        pugi::xml_node node = childInOrder(border, kEdgeNames[edge], kBorderOrder);
        node.remove_children();
        node.remove_attribute("style");
        if (const char* style = borderStyleName(wanted.weight)) {
            node.append_attribute("style").set_value(style);
            pugi::xml_node color = node.append_child("color");
            if (wanted.color)
                writeColor(color, *wanted.color);
            else
                color.append_attribute("indexed").set_value(64);  // automatic
        }
    }
    // Every edge element must be present, empty when it has no line.
    for (const std::string_view edge : {"left", "right", "top", "bottom", "diagonal"})
        childInOrder(border, edge, kBorderOrder);
    return serialized(border);
}

void changeAlignmentAndProtection(model::CellFormat& format, const FormatChange& change) {
    if (!changesAlignment(change) && !change.locked)
        return;
    pugi::xml_document document;
    const std::string wrapped = "<xf>" + format.children + "</xf>";
    document.load_buffer(wrapped.data(), wrapped.size());
    pugi::xml_node xf = document.document_element();
    if (!xf)
        xf = document.append_child("xf");
    if (changesAlignment(change)) {
        pugi::xml_node alignment = childInOrder(xf, "alignment", kFormatOrder);
        if (change.horizontal)
            setAttribute(alignment, "horizontal",
                         kHorizontalNames[static_cast<std::size_t>(*change.horizontal)].data());
        if (change.vertical)
            setAttribute(alignment, "vertical",
                         kVerticalNames[static_cast<std::size_t>(*change.vertical)].data());
        if (change.indent)
            setAttribute(alignment, "indent", std::to_string(std::clamp(*change.indent, 0, 250)).c_str());
        if (change.wrapText)
            setAttribute(alignment, "wrapText", *change.wrapText ? "1" : "0");
        setApplyFlag(format, "applyAlignment");
    }
    if (change.locked) {
        setAttribute(childInOrder(xf, "protection", kFormatOrder), "locked", *change.locked ? "1" : "0");
        setApplyFlag(format, "applyProtection");
    }
    format.children.clear();
    for (const pugi::xml_node child : xf.children())
        format.children += serialized(child);
}

void setApplyFlag(model::CellFormat& format, const char* name) {
    pugi::xml_document document;
    const std::string wrapped = "<xf" + format.otherAttributes + "/>";
    document.load_buffer(wrapped.data(), wrapped.size());
    pugi::xml_node xf = document.document_element();
    if (!xf)
        return;
    setAttribute(xf, name, "1");
    format.otherAttributes.clear();
    for (const pugi::xml_attribute attribute : xf.attributes()) {
        format.otherAttributes += ' ';
        format.otherAttributes += attribute.name();
        format.otherAttributes += "=\"";
        ooxml::appendEscapedAttribute(format.otherAttributes, attribute.value());
        format.otherAttributes += '"';
    }
}

}  // namespace embedded
