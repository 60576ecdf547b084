#include "platform/spreadsheet/embedded/sheet_copy.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_hyperlinks.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_table_copy.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/embedded/style_import.h"

namespace embedded {
namespace {

constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Elements that exist only to point at a related part.
bool isRelationshipElement(const std::string& name) {
    static const std::set<std::string> names = {"drawing",   "legacyDrawing", "legacyDrawingHF",
                                                "drawingHF", "picture",       "oleObjects",
                                                "controls",  "tableParts",    "customProperties"};
    return names.count(std::string(ooxml::localName(name))) != 0;
}

// The qualified names of the relationship id attribute ("r:id"), by the prefixes the sheet declares.
std::set<std::string> relationshipIdAttributes(const model::Sheet& sheet) {
    std::set<std::string> result = {"r:id"};
    for (const model::XmlAttribute& attribute : sheet.packageInfo().rootAttributes) {
        if (attribute.value == kRelationshipsNamespace && attribute.name.rfind("xmlns:", 0) == 0)
            result.insert(attribute.name.substr(6) + ":id");
    }
    return result;
}

// Removes relationship ids from the element: external hyperlinks go, attributes such as pageSetup's link
// to its printer settings are dropped. Returns false when nothing of the element is left.
bool stripRelationshipIds(model::PreservedElement& element, const std::set<std::string>& idAttributes) {
    if (element.xml.find(":id") == std::string::npos)
        return true;
    pugi::xml_document document;
    if (!document.load_buffer(element.xml.data(), element.xml.size(),
                              pugi::parse_default | pugi::parse_ws_pcdata))
        return false;  // never kept with a link it may hold (the reader only hands over well-formed XML)
    bool changed = false;
    const auto strip = [&](auto&& self, pugi::xml_node node) -> void {
        for (pugi::xml_node child = node.first_child(); child;) {
            pugi::xml_node next = child.next_sibling();
            const bool linked = [&] {
                for (const std::string& id : idAttributes)
                    if (child.attribute(id.c_str()))
                        return true;
                return false;
            }();
            if (linked && ooxml::localName(child.name()) == "hyperlink") {
                node.remove_child(child);
                changed = true;
            } else {
                for (const std::string& id : idAttributes)
                    changed |= child.remove_attribute(id.c_str());
                self(self, child);
            }
            child = next;
        }
    };
    strip(strip, document);
    if (!changed)
        return true;
    pugi::xml_node root = document.document_element();
    const bool anyLinkLeft =
        std::any_of(root.children().begin(), root.children().end(),
                    [](pugi::xml_node child) { return ooxml::localName(child.name()) == "hyperlink"; });
    if (ooxml::localName(element.name) == "hyperlinks" && !anyLinkLeft)
        return false;
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    element.xml = text.str();
    return true;
}

void dropRelationships(model::Sheet& copy) {
    const std::set<std::string> idAttributes = relationshipIdAttributes(copy);
    auto& preserved = copy.preserved();
    std::vector<model::PreservedElement> kept;
    kept.reserve(preserved.size());
    for (model::PreservedElement& element : preserved) {
        if (isRelationshipElement(element.name))
            continue;
        if (stripRelationshipIds(element, idAttributes))
            kept.push_back(std::move(element));
    }
    preserved = std::move(kept);
    copy.packageInfo().relationships.clear();
    copy.packageInfo().sheetId = 0;
}

// Carries the copy's texts and cell formats over into the other workbook's tables.
void carryOver(model::Sheet& copy, const model::Workbook& from, model::Workbook& to) {
    StyleImporter styles(from.styles(), to.styles());
    for (int row = 1; row <= copy.rowCount(); ++row) {
        std::vector<int> columns;
        copy.forEachCellInRow(row, [&](int column, const model::Cell&) { columns.push_back(column); });
        for (const int column : columns) {
            model::Cell& cell = copy.cellForWrite(row, column);
            if (cell.kind == model::CellKind::String)
                cell.stringIndex = to.strings().intern(from.strings().at(cell.stringIndex));
            if (cell.style != 0)
                cell.style = styles.import(cell.style);
        }
        const model::RowSettings& settings = copy.rowSettings(row);
        if (settings.hasStyle) {
            const auto style = styles.import(settings.style);
            copy.rowSettingsForWrite(row).style = style;
        }
    }
    for (model::ColumnSettings& columns : copy.columns())
        if (columns.style != 0)
            columns.style = styles.import(columns.style);
}

}  // namespace

std::unique_ptr<model::Sheet> copySheet(const model::Sheet& source, const model::Workbook& from,
                                        model::Workbook& to) {
    auto copy = std::make_unique<model::Sheet>(source);
    // Links to outside addresses live in the sheet's relationships, which the copy cannot share: they are
    // written afresh into relationships of its own.
    std::vector<spreadsheet::Hyperlink> links = readHyperlinks(source);
    // A link whose relationship is missing leads nowhere; the copy leaves it out.
    std::erase_if(links, [](const spreadsheet::Hyperlink& link) {
        return link.address.isEmpty() && link.subAddress.isEmpty();
    });
    dropRelationships(*copy);
    writeHyperlinks(*copy, links);
    copyListObjects(source, from, *copy, to);
    // Formula texts stay as written: a reference to another sheet now means the sheet of that name in the
    // receiving workbook (the spreadsheet application would link back to the source file instead).
    if (&from != &to)
        carryOver(*copy, from, to);
    return copy;
}

}  // namespace embedded
