#pragma once
// The content types part ([Content_Types].xml): the type of every part, by extension or by part name.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace embedded::ooxml {

inline constexpr std::string_view kContentTypesPartName = "[Content_Types].xml";

struct ContentTypes {
    std::vector<std::pair<std::string, std::string>> defaults;  // extension (as written) -> type
    std::map<std::string, std::string> overrides;               // part name without leading "/" -> type

    // The type of a part: its override, else the default of its extension; empty when none applies.
    // Part names and extensions compare without regard to ASCII letter case.
    std::string typeOf(const std::string& partName) const;
    // The override of a part alone; empty when it has none.
    std::string overrideOf(const std::string& partName) const;
};

ContentTypes readContentTypes(std::string_view bytes);
std::string writeContentTypes(const ContentTypes& types);

}  // namespace embedded::ooxml
