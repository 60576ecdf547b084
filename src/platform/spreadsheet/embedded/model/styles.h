#pragma once
// The workbook's cell formats. A cell's style index points into cellFormats; each names its number format
// by id (built-in ids below 164, custom ones in numberFormats). Fonts, fills, borders and the rest of the
// file's styles are carried as XML until the model holds them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/xml_fragments.h"

namespace embedded::model {

struct CellFormat {
    std::uint32_t numberFormatId = 0;
    // Indexes into the file's font, fill and border lists and its cell style formats, as the file numbers
    // them.
    std::uint32_t fontId = 0;
    std::uint32_t fillId = 0;
    std::uint32_t borderId = 0;
    std::uint32_t cellStyleFormatId = 0;
    // Attributes and child elements (alignment, protection) not modelled above, as they stood in the file:
    // ` applyFont="1" applyAlignment="1"` and `<alignment horizontal="center"/>`.
    std::string otherAttributes;
    std::string children;
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

class Styles {
  public:
    Styles() : cellFormats_(1) {}

    std::vector<CellFormat>& cellFormats() { return cellFormats_; }
    const std::vector<CellFormat>& cellFormats() const { return cellFormats_; }
    std::map<std::uint32_t, std::string>& numberFormats() { return numberFormats_; }
    const std::map<std::uint32_t, std::string>& numberFormats() const { return numberFormats_; }

    // The format code of a cell style: a custom code, the built-in code of its id, or "General".
    std::string numberFormatCode(std::uint32_t style) const;

    // The style sheet's other elements (fonts, fills, borders, cellStyleXfs, cellStyles, dxfs, tableStyles,
    // colors, extLst) in file order, and its root attributes; empty for a new workbook.
    std::vector<PreservedElement>& preserved() { return preserved_; }
    const std::vector<PreservedElement>& preserved() const { return preserved_; }
    std::vector<XmlAttribute>& rootAttributes() { return rootAttributes_; }
    const std::vector<XmlAttribute>& rootAttributes() const { return rootAttributes_; }

  private:
    std::vector<CellFormat> cellFormats_;
    std::map<std::uint32_t, std::string> numberFormats_;
    std::vector<PreservedElement> preserved_;
    std::vector<XmlAttribute> rootAttributes_;
};

// The code of a built-in number format id ("0.00" for 2, "yyyy-mm-dd"-like for 14), "General" when unknown.
std::string builtInNumberFormat(std::uint32_t id);

}  // namespace embedded::model
