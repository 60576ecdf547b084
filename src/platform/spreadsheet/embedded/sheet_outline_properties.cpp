#include "platform/spreadsheet/embedded/sheet_outline_properties.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

std::string_view localPart(std::string_view name) {
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

model::PreservedElement* findElement(model::Sheet& sheet, std::string_view name) {
    for (model::PreservedElement& element : sheet.preserved())
        if (localPart(element.name) == name)
            return &element;
    return nullptr;
}

const model::PreservedElement* findElement(const model::Sheet& sheet, std::string_view name) {
    return findElement(const_cast<model::Sheet&>(sheet), name);
}

// Parses the carried element, or makes it from fallback when the sheet has none; edit changes it and the
// result goes back into the sheet (new elements are placed in file order when written).
template <typename Edit>
void editElement(model::Sheet& sheet, std::string_view name, const char* fallback, Edit&& edit) {
    model::PreservedElement* element = findElement(sheet, name);
    const std::string source = element ? element->xml : std::string(fallback);
    pugi::xml_document document;
    if (!document.load_buffer(source.data(), source.size()))
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：工作表“%1”的 %2 无法读取。")
                .arg(QString::fromStdString(sheet.name()),
                     QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
    edit(document.document_element());
    std::ostringstream out;
    document.document_element().print(out, "", pugi::format_raw | pugi::format_no_declaration);
    if (element)
        element->xml = out.str();
    else
        sheet.preserved().push_back({std::string(name), out.str()});
}

pugi::xml_attribute attributeFor(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

}  // namespace

bool summaryRowsAbove(const model::Sheet& sheet) {
    const model::PreservedElement* element = findElement(sheet, "sheetPr");
    if (!element)
        return false;
    pugi::xml_document document;
    if (!document.load_buffer(element->xml.data(), element->xml.size()))
        return false;
    for (pugi::xml_node child : document.document_element().children())
        if (localPart(child.name()) == "outlinePr")
            return !child.attribute("summaryBelow").as_bool(true);
    return false;
}

void setSummaryRowsAbove(model::Sheet& sheet, bool above) {
    editElement(sheet, "sheetPr", "<sheetPr/>", [&](pugi::xml_node root) {
        pugi::xml_node outline;
        for (pugi::xml_node child : root.children())
            if (localPart(child.name()) == "outlinePr")
                outline = child;
        if (!outline) {
            // outlinePr follows tabColor and comes before pageSetUpPr.
            pugi::xml_node tabColor;
            for (pugi::xml_node child : root.children())
                if (localPart(child.name()) == "tabColor")
                    tabColor = child;
            outline =
                tabColor ? root.insert_child_after("outlinePr", tabColor) : root.prepend_child("outlinePr");
        }
        if (above)
            attributeFor(outline, "summaryBelow").set_value("0");
        else
            outline.remove_attribute("summaryBelow");
    });
}

void updateOutlineLevelRow(model::Sheet& sheet) {
    int deepest = 0;
    for (int row = 1; row <= sheet.rowCount(); ++row)
        deepest = std::max<int>(deepest, sheet.rowSettings(row).outlineLevel);
    if (deepest == 0 && !findElement(sheet, "sheetFormatPr"))
        return;
    editElement(sheet, "sheetFormatPr", "<sheetFormatPr defaultRowHeight=\"15\"/>", [&](pugi::xml_node root) {
        if (deepest == 0)
            root.remove_attribute("outlineLevelRow");
        else
            attributeFor(root, "outlineLevelRow").set_value(deepest);
    });
}

}  // namespace embedded
