/*
 * Reads and changes XML fragments that a sheet carries as text, one element at a time. Elements
 * are looked up by local name, so a prefix on the stored name makes no difference. An edit parses
 * the stored text, or a fallback, into a temporary document, hands the root to a callback, and
 * prints the result back into the sheet or removes the element. The child and attribute helpers
 * serve such callbacks, returning what exists before they create anything.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"

#include <algorithm>
#include <sstream>

#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

[[noreturn]] void refuseUnreadable(const model::Sheet& sheet, std::string_view name) {
    throw spreadsheet::SpreadsheetError(
        QStringLiteral("提示：工作表“%1”的 %2 已损坏，无法读取。")
            .arg(QString::fromStdString(sheet.name()),
                 QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
}

bool parse(pugi::xml_document& document, std::string_view xml) {
    // Whitespace-only text nodes are kept so that they survive the trip through parse and print. A
    // buffer that parses but has no root element counts as unreadable too.
    return document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata) &&
           document.document_element();
}

}  // namespace

const model::PreservedElement* findPreservedElement(const model::Sheet& sheet, std::string_view name) {
    const auto& elements = sheet.preserved();
    const auto found = std::find_if(elements.begin(), elements.end(), [&](const model::PreservedElement& e) {
        return ooxml::localName(e.name) == name;
    });
    return found == elements.end() ? nullptr : &*found;
}

pugi::xml_node readPreservedElement(const model::Sheet& sheet, std::string_view name,
                                    pugi::xml_document& document) {
    const model::PreservedElement* element = findPreservedElement(sheet, name);
    if (!element)
        return {};
    if (!parse(document, element->xml))
        refuseUnreadable(sheet, name);
    return document.document_element();
}

void editPreservedElement(model::Sheet& sheet, std::string_view name, std::string_view fallback,
                          const std::function<bool(pugi::xml_node root)>& edit) {
    // The pointer is used again after edit has run, so edit must not add or remove preserved
    // elements of this sheet.
    const model::PreservedElement* found = findPreservedElement(sheet, name);
    pugi::xml_document document;
    if (!parse(document, found ? std::string_view(found->xml) : fallback))
        refuseUnreadable(sheet, name);
    // Nothing is written until edit returns, so an exception from it leaves the stored text as it
    // was.
    if (!edit(document.document_element())) {
        removePreservedElement(sheet, name);
        return;
    }
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, and no declaration is printed because the
    // text is a fragment, not a whole file.
    document.document_element().print(out, "", pugi::format_raw | pugi::format_no_declaration);
    if (found)
        const_cast<model::PreservedElement*>(found)->xml = out.str();
    else
        sheet.preserved().push_back({std::string(name), out.str()});
}

void removePreservedElement(model::Sheet& sheet, std::string_view name) {
    std::erase_if(sheet.preserved(),
                  [&](const model::PreservedElement& e) { return ooxml::localName(e.name) == name; });
}

pugi::xml_node findChild(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child : parent.children())
        if (ooxml::localName(child.name()) == name)
            return child;
    return {};
}

pugi::xml_node childFor(pugi::xml_node parent, std::string_view name,
                        std::span<const std::string_view> order) {
    if (pugi::xml_node found = findChild(parent, name))
        return found;
    const std::string childName(name);
    const auto rank = [&](std::string_view n) {
        // A name missing from order ranks as order.size(), behind every listed one. With order {a,
        // b, c}, adding b to a parent holding a and c puts it before c, whose rank 2 exceeds 1.
        return std::find(order.begin(), order.end(), n) - order.begin();
    };
    const auto rankOfNew = rank(name);
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && rank(ooxml::localName(child.name())) > rankOfNew)
            return parent.insert_child_before(childName.c_str(), child);
    return parent.append_child(childName.c_str());
}

pugi::xml_attribute attributeFor(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

}  // namespace embedded
