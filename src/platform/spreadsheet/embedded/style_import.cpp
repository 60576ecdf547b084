#include "platform/spreadsheet/embedded/style_import.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/number_format_styles.h"

namespace embedded {

StyleImporter::StyleImporter(const model::Styles& from, model::Styles& to)
    : from_(from),
      to_(to),
      fonts_{"font", StyleItemList::itemsOf(from, "fonts", "font"), StyleItemList(to, "fonts", "font")},
      fills_{"fill", StyleItemList::itemsOf(from, "fills", "fill"), StyleItemList(to, "fills", "fill")},
      borders_{"border", StyleItemList::itemsOf(from, "borders", "border"),
               StyleItemList(to, "borders", "border")} {}

std::uint32_t StyleImporter::importItem(Lists& lists, std::uint32_t id) {
    return lists.to.findOrAdd(StyleItemList::itemIn(lists.from, id, lists.itemName));
}

std::uint32_t StyleImporter::import(std::uint32_t style) {
    if (auto it = imported_.find(style); it != imported_.end())
        return it->second;
    const auto& sourceFormats = from_.cellFormats();
    model::CellFormat format = style < sourceFormats.size() ? sourceFormats[style] : model::CellFormat{};
    const std::string code = from_.numberFormatCode(style);
    format.numberFormatId = numberFormatId(to_, code);
    format.fontId = importItem(fonts_, format.fontId);
    format.fillId = importItem(fills_, format.fillId);
    format.borderId = importItem(borders_, format.borderId);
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
