#pragma once
// The workbook's cell formats. A cell's style index points into cellFormats; each names its number format
// by id (built-in ids below 164, custom ones in numberFormats).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace embedded::model {

struct CellFormat {
    std::uint32_t numberFormatId = 0;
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

private:
    std::vector<CellFormat> cellFormats_;
    std::map<std::uint32_t, std::string> numberFormats_;
};

// The code of a built-in number format id ("0.00" for 2, "yyyy-mm-dd"-like for 14), "General" when unknown.
std::string builtInNumberFormat(std::uint32_t id);

}  // namespace embedded::model
