#pragma once
// Rows read from a file often hold many styled empty cells in one arrangement: every voucher row carries
// the borders and number formats of all its columns, with content in a third of them. Such a row keeps
// only its cells with content; the styled empty cells come from a pattern that every row of that
// arrangement shares. A pattern's cells never move while the sheet lives, so a pointer to one stays valid
// like a pointer to a stored cell.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/embedded/model/cell.h"

namespace embedded::model {

class RowPatterns {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // Rows wider than this keep all their cells (a row's stored cells are marked in 64 bits).
    static constexpr std::size_t kMaxWidth = 64;

    // The pattern of empty cells with the styles of cells, taken from the table or added to it; kNone when
    // the table is full (a sheet whose rows all differ gains nothing from patterns).
    std::uint32_t intern(std::span<const Cell> cells);

    std::span<const Cell> cells(std::uint32_t id) const { return patterns_[id]; }
    std::uint32_t width(std::uint32_t id) const { return static_cast<std::uint32_t>(patterns_[id].size()); }

  private:
    bool matches(std::uint32_t id, std::span<const Cell> cells) const;

    std::vector<std::vector<Cell>> patterns_;  // the inner blocks never move once made
    std::unordered_multimap<std::uint64_t, std::uint32_t> byHash_;
    std::uint32_t last_ = kNone;  // rows in a run mostly share one pattern
    std::size_t cellCount_ = 0;
};

}  // namespace embedded::model
