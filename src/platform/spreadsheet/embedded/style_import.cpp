#include "platform/spreadsheet/embedded/style_import.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "platform/spreadsheet/embedded/number_format_styles.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded {
namespace {

// Some writers put the main namespace under a prefix ("x:fonts"); names compare without it.
using ooxml::localName;

std::string serialized(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

}  // namespace

StyleImporter::StyleImporter(const model::Styles& from, model::Styles& to)
    : from_(from),
      to_(to),
      fromFonts_(read(from, "fonts", "font")),
      fromFills_(read(from, "fills", "fill")),
      fromBorders_(read(from, "borders", "border")),
      toFonts_(read(to, "fonts", "font")),
      toFills_(read(to, "fills", "fill")),
      toBorders_(read(to, "borders", "border")) {
    // A workbook without its own lists (a new one) takes the source's whole lists, so ids carry unchanged.
    for (auto [source, target] : {std::pair{&fromFonts_, &toFonts_}, std::pair{&fromFills_, &toFills_},
                                  std::pair{&fromBorders_, &toBorders_}}) {
        if (target->present || !source->present)
            continue;
        target->items = source->items;
        target->present = true;
        write(*target);
    }
}

StyleImporter::ItemList StyleImporter::read(const model::Styles& styles, const char* listName,
                                            const char* itemName) const {
    ItemList list{listName, itemName, {}, false};
    for (const model::PreservedElement& element : styles.preserved()) {
        if (localName(element.name) != listName)
            continue;
        pugi::xml_document document;
        if (!document.load_buffer(element.xml.data(), element.xml.size()))
            return list;
        for (pugi::xml_node item : document.document_element().children())
            if (item.type() == pugi::node_element && localName(item.name()) == itemName)
                list.items.push_back(serialized(item));
        list.present = true;
    }
    return list;
}

std::uint32_t StyleImporter::importItem(const ItemList& source, ItemList& target, std::uint32_t id) {
    // Without both lists there is nothing to carry: the receiving workbook's first item is its default.
    if (!source.present || !target.present || id >= source.items.size())
        return 0;
    const std::string& item = source.items[id];
    auto found = std::find(target.items.begin(), target.items.end(), item);
    if (found != target.items.end())
        return static_cast<std::uint32_t>(found - target.items.begin());
    target.items.push_back(item);
    write(target);
    return static_cast<std::uint32_t>(target.items.size() - 1);
}

// Rewrites the list's element with its items, keeping the element's other attributes.
void StyleImporter::write(const ItemList& list) {
    const bool exists = std::any_of(
        to_.preserved().begin(), to_.preserved().end(),
        [&](const model::PreservedElement& element) { return localName(element.name) == list.listName; });
    if (!exists)
        to_.preserved().push_back({list.listName, "<" + list.listName + "/>"});
    for (model::PreservedElement& element : to_.preserved()) {
        if (localName(element.name) != list.listName)
            continue;
        pugi::xml_document document;
        if (!document.load_buffer(element.xml.data(), element.xml.size()))
            continue;
        pugi::xml_node root = document.document_element();
        for (pugi::xml_node item = root.first_child(); item;) {
            const pugi::xml_node next = item.next_sibling();
            if (item.type() == pugi::node_element && localName(item.name()) == list.itemName)
                root.remove_child(item);
            item = next;
        }
        for (const std::string& item : list.items) {
            pugi::xml_document parsed;
            parsed.load_buffer(item.data(), item.size());
            root.append_copy(parsed.document_element());
        }
        pugi::xml_attribute count = root.attribute("count");
        if (!count)
            count = root.append_attribute("count");
        count.set_value(static_cast<unsigned long long>(list.items.size()));
        element.xml = serialized(root);
    }
}

std::uint32_t StyleImporter::import(std::uint32_t style) {
    if (auto it = imported_.find(style); it != imported_.end())
        return it->second;
    const auto& sourceFormats = from_.cellFormats();
    model::CellFormat format = style < sourceFormats.size() ? sourceFormats[style] : model::CellFormat{};
    const std::string code = from_.numberFormatCode(style);
    format.numberFormatId = numberFormatId(to_, code);
    format.fontId = importItem(fromFonts_, toFonts_, format.fontId);
    format.fillId = importItem(fromFills_, toFills_, format.fillId);
    format.borderId = importItem(fromBorders_, toBorders_, format.borderId);
    // The named cell style is not carried: its own font and borders would need the same treatment, and the
    // cell format already says how the cell looks.
    format.cellStyleFormatId = 0;
    auto& formats = to_.cellFormats();
    auto found = std::find(formats.begin(), formats.end(), format);
    if (found == formats.end())
        found = formats.insert(formats.end(), std::move(format));
    const auto result = static_cast<std::uint32_t>(found - formats.begin());
    imported_[style] = result;
    return result;
}

}  // namespace embedded
