#pragma once
// The order of sibling entries in a compound file directory and the red-black tree that links them.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace embedded::vba {

inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// Shorter names sort first; names of equal length compare code unit by code unit after upper-casing.
int compareEntryNames(std::u16string_view left, std::u16string_view right);
inline bool sameEntryName(std::u16string_view left, std::u16string_view right) {
    return compareEntryNames(left, right) == 0;
}

struct TreeNode {
    std::uint32_t left = kNoEntry;  // positions in the sorted sibling list
    std::uint32_t right = kNoEntry;
    bool red = false;
};

struct SiblingTree {
    std::uint32_t root = kNoEntry;
    std::vector<TreeNode> nodes;  // one per sibling, by sorted position
};

// A balanced tree over count siblings sorted with compareEntryNames: every level but the deepest is full,
// so colouring the deepest level red (and the rest black) gives every path the same number of black nodes.
SiblingTree layOutSiblingTree(std::size_t count);

}  // namespace embedded::vba
