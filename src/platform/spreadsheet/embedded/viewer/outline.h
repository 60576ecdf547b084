#pragma once
// The outline of a sheet's rows or columns as the viewer folds it: the groups the outline levels form, which
// of them are collapsed, and which rows (or columns) that leaves hidden. Positions are 1-based.

#include <cstdint>
#include <utility>
#include <vector>

namespace embedded::viewer {

struct OutlineGroup {
    int first = 0;
    int last = 0;
    int level = 1;  // 1 is the outermost
    // Where its button stands: the row after the group, or the one before when summaries stand above.
    int summary = 0;
};

class Outline {
  public:
    Outline() = default;
    // levels[i] and hidden[i] belong to position i + 1; hidden is the state the file has.
    Outline(const std::vector<std::uint8_t>& levels, std::vector<bool> hidden, bool summaryBefore);

    const std::vector<OutlineGroup>& groups() const { return groups_; }
    int deepestLevel() const { return deepest_; }
    bool isCollapsed(std::size_t group) const { return collapsed_[group]; }
    bool isHidden(int position) const {
        return position >= 1 && position <= static_cast<int>(hidden_.size()) && hidden_[position - 1];
    }
    int size() const { return static_cast<int>(hidden_.size()); }

    // Folds or unfolds one group. Unfolding shows its positions except those inside a group still collapsed.
    // Returns the span of positions whose state may have changed.
    std::pair<int, int> setCollapsed(std::size_t group, bool collapsed);
    // Shows the outline down to `level`: groups below it collapsed, the others open (as the level buttons
    // 1, 2, ... do). Returns the span of positions whose state may have changed.
    std::pair<int, int> showLevel(int level);

  private:
    void apply(const OutlineGroup& group, bool collapsed);

    std::vector<std::uint8_t> levels_;
    std::vector<OutlineGroup> groups_;  // outer groups before the groups inside them
    std::vector<bool> collapsed_;
    std::vector<bool> hidden_;
    int deepest_ = 0;
};

}  // namespace embedded::viewer
