#pragma once
// One of the style sheet's lists (fonts, fills, borders) as the XML of its items, so that a format change
// can look an item up, add a new one or find the equal one already there.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded {

class StyleItemList {
  public:
    // A workbook without the list (a new one) starts from the list its saved file would get; the list is
    // written into the styles only when an item is added.
    StyleItemList(model::Styles& styles, std::string listName, std::string itemName);
    // The items of a list, read only; the list a saved file would get when the styles lack it. Throws
    // SpreadsheetError when the list is damaged.
    static std::vector<std::string> itemsOf(const model::Styles& styles, const std::string& listName,
                                            const std::string& itemName);

    std::size_t size() const { return items_.size(); }
    // The item's XML; the first item for an id the list lacks.
    std::string item(std::uint32_t id) const { return itemIn(items_, id, itemName_); }
    static std::string itemIn(const std::vector<std::string>& items, std::uint32_t id,
                              const std::string& itemName);
    // The id of an item equal to xml, added (and the list rewritten) when missing.
    std::uint32_t findOrAdd(const std::string& xml);

  private:
    void write();

    model::Styles& styles_;
    std::string listName_;
    std::string itemName_;
    std::vector<std::string> items_;
};

}  // namespace embedded
