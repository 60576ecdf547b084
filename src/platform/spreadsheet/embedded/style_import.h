#pragma once
// Carries cell formats from one workbook's styles into another's: the number format by its code, and the
// font, fill and border each cell format names, found in or added to the receiving lists.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/styles.h"
#include "platform/spreadsheet/embedded/style_item_list.h"

namespace embedded {

class StyleImporter {
  public:
    StyleImporter(const model::Styles& from, model::Styles& to);

    // The index in `to` of a cell format equal to `from`'s format at style.
    std::uint32_t import(std::uint32_t style);

  private:
    // A source list's items and the receiving workbook's list of the same kind.
    struct Lists {
        const char* itemName;
        std::vector<std::string> from;
        StyleItemList to;
    };
    static std::uint32_t importItem(Lists& lists, std::uint32_t id);

    const model::Styles& from_;
    model::Styles& to_;
    Lists fonts_, fills_, borders_;
    std::map<std::uint32_t, std::uint32_t> imported_;
};

}  // namespace embedded
