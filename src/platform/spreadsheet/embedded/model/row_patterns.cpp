/*
 * Keeps one copy of each distinct sequence of cell styles and names it by its index in the table.
 * A lookup tries the pattern used last, then the hash table, and only then adds a new one; ids are
 * never reused or removed.
 */
#include "platform/spreadsheet/embedded/model/row_patterns.h"

namespace embedded::model {
namespace {

// Patterns hold at most this many cells in all (4 MiB).
constexpr std::size_t kMaxCells = std::size_t{1} << 18;

std::uint64_t hashStyles(std::span<const Cell> cells) {
    std::uint64_t hash = 1469598103934665603ull ^ cells.size();
    for (const Cell& cell : cells)
        hash = (hash ^ cell.style) * 1099511628211ull;
    return hash;
}

}  // namespace

bool RowPatterns::matches(std::uint32_t id, std::span<const Cell> cells) const {
    const std::vector<Cell>& pattern = patterns_[id];
    if (pattern.size() != cells.size())
        return false;
    // Only styles are compared, so rows with different contents can share a pattern.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (pattern[i].style != cells[i].style)
            return false;
    return true;
}

std::uint32_t RowPatterns::intern(std::span<const Cell> cells) {
    if (last_ < patterns_.size() && matches(last_, cells))  // a moved-from table is empty
        return last_;
    const std::uint64_t hash = hashStyles(cells);
    const auto [first, end] = byHash_.equal_range(hash);
    // Different arrangements may share a hash, so each candidate is compared in full.
    for (auto it = first; it != end; ++it)
        if (matches(it->second, cells))
            return last_ = it->second;
    // A full table still finds the patterns it has; only new ones are refused.
    if (cellCount_ + cells.size() > kMaxCells)
        return kNone;
    std::vector<Cell> pattern(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        pattern[i].style = cells[i].style;
    const auto id = static_cast<std::uint32_t>(patterns_.size());
    patterns_.push_back(std::move(pattern));
    byHash_.emplace(hash, id);
    cellCount_ += cells.size();
    return last_ = id;
}

}  // namespace embedded::model
