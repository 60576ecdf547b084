/*
 * Lists the controls of a sheet and reads or changes whether their shapes are shown. Names and
 * shape ids come from the sheet's carried controls element, while visibility lives in a separate
 * VML part, found through the legacyDrawing relationship. The shape id joins the two: it picks out
 * the tag in the VML text whose style attribute is then read or rewritten. The VML functions work
 * on a string the caller supplies and return a new one, so storing the result is up to the caller.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_controls.h"

#include <QStringList>

#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/relationships.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded {
namespace {

// Controls stand in <control> elements, also inside the alternate content that newer files wrap them in.
void collectControls(pugi::xml_node node, std::vector<SheetControl>& controls) {
    for (pugi::xml_node child : node.children()) {
        if (ooxml::localName(child.name()) == "control") {
            const auto id = ooxml::parseInteger(child.attribute("shapeId").value());
            const QString name = QString::fromUtf8(child.attribute("name").value());
            // Alternate content can hold the same control twice, once per alternative, so a pair
            // of id and name already seen is not listed again. A missing or unreadable id counts
            // as 0.
            const bool known = std::any_of(controls.begin(), controls.end(), [&](const SheetControl& c) {
                return c.shapeId == id.value_or(0) && c.name == name;
            });
            if (!known)
                controls.push_back({name, static_cast<int>(id.value_or(0))});
            continue;
        }
        collectControls(child, controls);
    }
}

// Where the opening tag of the shape with the id ("_x0000_s1025") lies in the VML text. VML drawings are
// not always well-formed XML, so they are searched as text.
std::optional<std::pair<std::size_t, std::size_t>> shapeTag(const std::string& vml, int shapeId) {
    // The closing quote is part of the search text, so that id 102 does not match the shape
    // "_x0000_s1025".
    const std::string id = "id=\"_x0000_s" + std::to_string(shapeId) + "\"";
    const std::size_t at = vml.find(id);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = vml.rfind('<', at);
    const std::size_t end = vml.find('>', at);
    if (start == std::string::npos || end == std::string::npos)
        return std::nullopt;
    return std::pair(start, end);
}

// The style attribute's value within the tag [start, end]: its first and one-past-last character.
std::optional<std::pair<std::size_t, std::size_t>> styleValue(const std::string& vml, std::size_t start,
                                                              std::size_t end) {
    // The leading space keeps the search from matching the tail of a longer attribute name. A hit
    // beyond end belongs to a later tag and is refused.
    std::size_t at = vml.find(" style=\"", start);
    if (at == std::string::npos || at > end)
        return std::nullopt;
    // Skips the 8 characters of the search text, so that at points to the first character of the
    // value.
    at += 8;
    const std::size_t close = vml.find('"', at);
    if (close == std::string::npos || close > end)
        return std::nullopt;
    return std::pair(at, close);
}

}  // namespace

std::vector<SheetControl> readControls(const model::Sheet& sheet) {
    std::vector<SheetControl> controls;
    pugi::xml_document document;
    collectControls(readPreservedElement(sheet, "controls", document), controls);
    return controls;
}

std::string vmlDrawingPart(const model::Sheet& sheet) {
    pugi::xml_document document;
    const pugi::xml_node drawing = readPreservedElement(sheet, "legacyDrawing", document);
    // With no legacyDrawing element the node is empty and its attribute reads as "", so the check
    // below covers both cases.
    const std::string_view id = drawing.attribute("r:id").value();
    if (id.empty())
        return {};
    for (const model::PartRelationship& link : sheet.packageInfo().relationships)
        if (link.id == id && !link.external)
            return ooxml::resolveTarget("xl/worksheets/sheet.xml", link.target);
    return {};
}

std::optional<bool> vmlShapeVisible(const std::string& vml, int shapeId) {
    const auto tag = shapeTag(vml, shapeId);
    if (!tag)
        return std::nullopt;
    const auto style = styleValue(vml, tag->first, tag->second);
    if (!style)
        return true;
    const QString text = QString::fromStdString(vml.substr(style->first, style->second - style->first));
    for (const QString& declaration : text.split(QLatin1Char(';'))) {
        const QStringList parts = declaration.split(QLatin1Char(':'));
        // The first visibility declaration decides, and any value other than "hidden" counts as
        // shown. A shape without a style or without this declaration is shown as well.
        if (parts.size() == 2 && parts[0].trimmed() == QLatin1String("visibility"))
            return parts[1].trimmed() != QLatin1String("hidden");
    }
    return true;
}

std::string vmlWithShapeVisible(const std::string& vml, int shapeId, bool visible) {
    const auto tag = shapeTag(vml, shapeId);
    if (!tag)
        return vml;
    const std::string wanted = visible ? "visibility:visible" : "visibility:hidden";
    const auto style = styleValue(vml, tag->first, tag->second);
    if (!style) {
        std::string result = vml;
        // Finds the end of the element name, so that in "<v:shape id=..." the new attribute goes
        // right after "<v:shape".
        const std::size_t nameEnd = result.find_first_of(" \t\r\n/>", tag->first + 1);
        result.insert(nameEnd, " style=\"" + wanted + "\"");
        return result;
    }
    QStringList kept;
    const QString text = QString::fromStdString(vml.substr(style->first, style->second - style->first));
    // Every old visibility declaration is left out and one new one goes at the end, so they cannot
    // pile up or contradict each other. Showing "position:absolute;visibility:hidden" gives
    // "position:absolute;visibility:visible".
    for (const QString& declaration : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (declaration.split(QLatin1Char(':')).value(0).trimmed() != QLatin1String("visibility"))
            kept.append(declaration);
    kept.append(QString::fromStdString(wanted));
    std::string result = vml;
    result.replace(style->first, style->second - style->first, kept.join(QLatin1Char(';')).toStdString());
    return result;
}

}  // namespace embedded
