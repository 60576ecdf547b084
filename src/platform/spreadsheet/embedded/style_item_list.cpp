#include "platform/spreadsheet/embedded/style_item_list.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "platform/spreadsheet/embedded/ooxml/styles_part.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using ooxml::localName;

std::string serialized(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

template <typename Styles>
auto* findList(Styles& styles, const std::string& listName) {
    for (auto& element : styles.preserved())
        if (localName(element.name) == listName)
            return &element;
    return static_cast<decltype(&styles.preserved().front())>(nullptr);
}

// The list a workbook without one starts from: the one its saved file gets, or an empty one (dxfs).
std::string emptyList(const std::string& listName) {
    const std::string_view standard = ooxml::defaultStyleElement(listName);
    return standard.empty() ? "<" + listName + "/>" : std::string(standard);
}

}  // namespace

StyleItemList::StyleItemList(model::Styles& styles, std::string listName, std::string itemName)
    : styles_(styles),
      listName_(std::move(listName)),
      itemName_(std::move(itemName)),
      items_(itemsOf(styles_, listName_, itemName_)) {}

std::vector<std::string> StyleItemList::itemsOf(const model::Styles& styles, const std::string& listName,
                                                const std::string& itemName) {
    const model::PreservedElement* list = findList(styles, listName);
    const std::string xml = list ? list->xml : emptyList(listName);
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size()) || !document.document_element())
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：工作簿的样式列表 %1 已损坏。").arg(QString::fromStdString(listName)));
    std::vector<std::string> items;
    for (const pugi::xml_node item : document.document_element().children())
        if (item.type() == pugi::node_element && localName(item.name()) == itemName)
            items.push_back(serialized(item));
    return items;
}

std::string StyleItemList::itemIn(const std::vector<std::string>& items, std::uint32_t id,
                                  const std::string& itemName) {
    if (id < items.size())
        return items[id];
    return items.empty() ? "<" + itemName + "/>" : items.front();
}

std::uint32_t StyleItemList::findOrAdd(const std::string& xml) {
    const auto found = std::find(items_.begin(), items_.end(), xml);
    if (found != items_.end())
        return static_cast<std::uint32_t>(found - items_.begin());
    items_.push_back(xml);
    write();
    return static_cast<std::uint32_t>(items_.size() - 1);
}

// Rewrites the list's element with its items, keeping the element's own attributes.
void StyleItemList::write() {
    model::PreservedElement* list = findList(styles_, listName_);
    if (!list) {
        styles_.preserved().push_back({listName_, emptyList(listName_)});
        list = &styles_.preserved().back();
    }
    pugi::xml_document document;
    document.load_buffer(list->xml.data(), list->xml.size());
    pugi::xml_node root = document.document_element();
    for (pugi::xml_node item = root.first_child(); item;) {
        const pugi::xml_node next = item.next_sibling();
        if (item.type() == pugi::node_element && localName(item.name()) == itemName_)
            root.remove_child(item);
        item = next;
    }
    // Items go before anything else the list holds (an extLst).
    pugi::xml_node before = root.first_child();
    for (const std::string& item : items_) {
        pugi::xml_document parsed;
        parsed.load_buffer(item.data(), item.size());
        if (before)
            root.insert_copy_before(parsed.document_element(), before);
        else
            root.append_copy(parsed.document_element());
    }
    pugi::xml_attribute count = root.attribute("count");
    if (!count)
        count = root.append_attribute("count");
    count.set_value(static_cast<unsigned long long>(items_.size()));
    list->xml = serialized(root);
}

}  // namespace embedded
