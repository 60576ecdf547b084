#include "platform/spreadsheet/embedded/viewer/outline.h"

#include <algorithm>

namespace embedded::viewer {

Outline::Outline(const std::vector<std::uint8_t>& levels, std::vector<bool> hidden, bool summaryBefore)
    : levels_(levels), hidden_(std::move(hidden)) {
    hidden_.resize(levels.size(), false);
    const int count = static_cast<int>(levels.size());
    for (const std::uint8_t level : levels)
        deepest_ = std::max<int>(deepest_, level);
    // Each level's groups are the runs of positions at that level or deeper.
    for (int level = 1; level <= deepest_; ++level) {
        for (int position = 1; position <= count;) {
            if (levels[position - 1] < level) {
                ++position;
                continue;
            }
            const int first = position;
            while (position <= count && levels[position - 1] >= level)
                ++position;
            const int last = position - 1;
            groups_.push_back({first, last, level, summaryBefore ? first - 1 : last + 1});
        }
    }
    // A group counts as collapsed when the file has every one of its positions hidden.
    for (const OutlineGroup& group : groups_)
        collapsed_.push_back(std::all_of(hidden_.begin() + group.first - 1, hidden_.begin() + group.last,
                                         [](bool hidden) { return hidden; }));
}

void Outline::apply(const OutlineGroup& group, bool collapsed) {
    for (int position = group.first; position <= group.last; ++position)
        hidden_[position - 1] = collapsed;
    if (collapsed)
        return;
    // Groups inside this one that stay folded keep their positions hidden.
    for (std::size_t inner = 0; inner < groups_.size(); ++inner) {
        const OutlineGroup& candidate = groups_[inner];
        if (collapsed_[inner] && candidate.level > group.level && candidate.first >= group.first &&
            candidate.last <= group.last)
            for (int position = candidate.first; position <= candidate.last; ++position)
                hidden_[position - 1] = true;
    }
}

std::pair<int, int> Outline::setCollapsed(std::size_t group, bool collapsed) {
    collapsed_[group] = collapsed;
    apply(groups_[group], collapsed);
    return {groups_[group].first, groups_[group].last};
}

std::pair<int, int> Outline::showLevel(int level) {
    for (std::size_t group = 0; group < groups_.size(); ++group)
        collapsed_[group] = groups_[group].level >= level;
    // Showing level n leaves exactly the positions of outline level below n.
    int first = size() + 1, last = 0;
    for (int position = 1; position <= size(); ++position) {
        if (levels_[position - 1] == 0)
            continue;
        hidden_[position - 1] = levels_[position - 1] >= level;
        first = std::min(first, position);
        last = position;
    }
    return {first, last};
}

}  // namespace embedded::viewer
