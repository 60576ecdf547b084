#pragma once
// Part names compare without regard to ASCII letter case, as the package format says and as writers rely on.

#include <string>
#include <string_view>

namespace embedded::ooxml {

inline std::string foldPartName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

}  // namespace embedded::ooxml
