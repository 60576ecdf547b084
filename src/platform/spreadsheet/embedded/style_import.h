#pragma once
// Carries cell formats from one workbook's styles into another's: the number format by its code, and the
// font, fill and border each cell format names, added to the receiving lists where those lack them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded {

class StyleImporter {
  public:
    StyleImporter(const model::Styles& from, model::Styles& to);

    // The index in `to` of a cell format equal to `from`'s format at style.
    std::uint32_t import(std::uint32_t style);

  private:
    // One of the style sheet's lists (fonts, fills, borders) as the XML of its items.
    struct ItemList {
        std::string listName;
        std::string itemName;
        std::vector<std::string> items;
        bool present = false;
    };
    ItemList read(const model::Styles& styles, const char* listName, const char* itemName) const;
    std::uint32_t importItem(const ItemList& source, ItemList& target, std::uint32_t id);
    void write(const ItemList& list);

    const model::Styles& from_;
    model::Styles& to_;
    ItemList fromFonts_, fromFills_, fromBorders_;
    ItemList toFonts_, toFills_, toBorders_;
    std::map<std::uint32_t, std::uint32_t> imported_;
};

}  // namespace embedded
