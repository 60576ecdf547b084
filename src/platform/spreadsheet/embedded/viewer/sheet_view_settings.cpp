#include "platform/spreadsheet/embedded/viewer/sheet_view_settings.h"

#include <algorithm>
#include <pugixml.hpp>
#include <string_view>

#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::viewer {
namespace {

using ooxml::localName;

const model::PreservedElement* findElement(const model::Sheet& sheet, std::string_view name) {
    for (const model::PreservedElement& element : sheet.preserved())
        if (localName(element.name) == name)
            return &element;
    return nullptr;
}

// The carried element parsed; an empty document when the sheet has none or it cannot be read, which
// leaves the settings at the spreadsheet's defaults.
pugi::xml_node parsed(pugi::xml_document& document, const model::Sheet& sheet, std::string_view name) {
    const model::PreservedElement* element = findElement(sheet, name);
    if (!element || !document.load_buffer(element->xml.data(), element->xml.size()))
        return {};
    return document.document_element();
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
    for (const pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && localName(child.name()) == name)
            return child;
    return {};
}

}  // namespace

SheetViewSettings readSheetViewSettings(const model::Sheet& sheet) {
    SheetViewSettings settings;
    pugi::xml_document format;
    if (const pugi::xml_node properties = parsed(format, sheet, "sheetFormatPr")) {
        const double height = properties.attribute("defaultRowHeight").as_double(0);
        if (height > 0)
            settings.defaultRowHeight = height;
        settings.defaultColumnWidth = std::max(0.0, properties.attribute("defaultColWidth").as_double(0));
        if (const int base = properties.attribute("baseColWidth").as_int(0); base > 0)
            settings.baseColumnWidth = base;
    }

    pugi::xml_document views;
    const pugi::xml_node view = childNamed(parsed(views, sheet, "sheetViews"), "sheetView");
    settings.showGridLines = view.attribute("showGridLines").as_bool(true);
    const pugi::xml_node pane = childNamed(view, "pane");
    const std::string_view state = pane.attribute("state").value();
    // A plain split divides the window without freezing anything; only frozen panes stay in place.
    if (state == "frozen" || state == "frozenSplit") {
        settings.frozenColumns = std::max(0, static_cast<int>(pane.attribute("xSplit").as_double(0)));
        settings.frozenRows = std::max(0, static_cast<int>(pane.attribute("ySplit").as_double(0)));
    }
    return settings;
}

int columnPixels(double width, int digitWidth) {
    if (width <= 0)
        return 0;
    return static_cast<int>(((256 * width + 128 / digitWidth) / 256) * digitWidth);
}

int defaultColumnPixels(const SheetViewSettings& settings, int digitWidth) {
    if (settings.defaultColumnWidth > 0)
        return columnPixels(settings.defaultColumnWidth, digitWidth);
    // The base width's digits and the margins, rounded up to a multiple of 8 pixels.
    const int pixels = settings.baseColumnWidth * digitWidth + 5;
    return (pixels + 7) / 8 * 8;
}

}  // namespace embedded::viewer
