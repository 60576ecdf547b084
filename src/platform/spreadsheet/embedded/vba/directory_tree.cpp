#include "platform/spreadsheet/embedded/vba/directory_tree.h"

#include <QChar>
#include <bit>

namespace embedded::vba {

int compareEntryNames(std::u16string_view left, std::u16string_view right) {
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const char16_t a = QChar(left[i]).toUpper().unicode();
        const char16_t b = QChar(right[i]).toUpper().unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

namespace {

std::uint32_t layOut(SiblingTree& tree, std::uint32_t begin, std::uint32_t end, int depth, int redDepth) {
    if (begin >= end)
        return kNoEntry;
    const std::uint32_t middle = begin + (end - begin) / 2;
    TreeNode& node = tree.nodes[middle];
    node.red = depth == redDepth;
    const std::uint32_t left = layOut(tree, begin, middle, depth + 1, redDepth);
    const std::uint32_t right = layOut(tree, middle + 1, end, depth + 1, redDepth);
    tree.nodes[middle].left = left;
    tree.nodes[middle].right = right;
    return middle;
}

}  // namespace

SiblingTree layOutSiblingTree(std::size_t count) {
    SiblingTree tree;
    tree.nodes.resize(count);
    if (count == 0)
        return tree;
    // The deepest level of a tree split at the middle lies at floor(log2(count)); the root stays black.
    const int deepest = static_cast<int>(std::bit_width(count)) - 1;
    tree.root = layOut(tree, 0, static_cast<std::uint32_t>(count), 0, deepest > 0 ? deepest : -1);
    return tree;
}

}  // namespace embedded::vba
