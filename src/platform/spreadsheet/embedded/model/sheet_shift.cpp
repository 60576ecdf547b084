// Inserting and deleting rows and columns of the model sheet.

#include <algorithm>
#include <cassert>
#include <optional>
#include <vector>

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded::model {
namespace {

// Where index goes: std::nullopt when it is deleted or pushed past limit.
std::optional<int> movedIndex(int index, int at, int count, bool insert, int limit) {
    if (index < at)
        return index;
    if (insert)
        return index + count <= limit ? std::optional<int>(index + count) : std::nullopt;
    if (index < at + count)
        return std::nullopt;
    return index - count;
}

// Formulas are keyed by place; those after the change take their new keys, deleted ones go.
template <typename Place>
void rekeyFormulas(std::map<std::uint64_t, Formula>& formulas, Place&& newPlace) {
    std::map<std::uint64_t, Formula> moved;
    for (auto it = formulas.begin(); it != formulas.end();) {
        const auto place = newPlace(it->first);
        if (place && *place == it->first) {
            ++it;
            continue;
        }
        auto node = formulas.extract(it++);
        if (!place)
            continue;
        node.key() = *place;
        moved.insert(std::move(node));
    }
    formulas.merge(moved);
}

}  // namespace

void Sheet::insertRows(int at, int count) {
    changing();
    assert(at >= 1 && count > 0);
    if (at > static_cast<int>(rows_.size()))
        return;
    rows_.insert(rows_.begin() + (at - 1), static_cast<std::size_t>(count), Row{});
    while (static_cast<int>(rows_.size()) > kMaxRows) {
        store().clear(rows_.back().cells);
        rows_.pop_back();
    }
    rekeyFormulas(formulas_, [&](std::uint64_t k) -> std::optional<std::uint64_t> {
        const auto row = movedIndex(rowOf(k), at, count, true, kMaxRows);
        return row ? std::optional<std::uint64_t>(key(*row, columnOf(k))) : std::nullopt;
    });
}

void Sheet::removeRows(int first, int count) {
    changing();
    assert(first >= 1 && count > 0);
    if (first > static_cast<int>(rows_.size()))
        return;
    const int end = std::min(first + count - 1, static_cast<int>(rows_.size()));
    for (int row = first; row <= end; ++row)
        store().clear(rows_[row - 1].cells);
    rows_.erase(rows_.begin() + (first - 1), rows_.begin() + end);
    rekeyFormulas(formulas_, [&](std::uint64_t k) -> std::optional<std::uint64_t> {
        const auto row = movedIndex(rowOf(k), first, count, false, kMaxRows);
        return row ? std::optional<std::uint64_t>(key(*row, columnOf(k))) : std::nullopt;
    });
}

void Sheet::insertColumns(int at, int count) {
    changing();
    assert(at >= 1 && count > 0);
    std::vector<Cell> buffer;
    for (Row& r : rows_) {
        if (r.hasNoCells())
            continue;
        const int last = r.firstColumn + static_cast<int>(width(r)) - 1;
        if (last < at)
            continue;
        if (r.firstColumn < at || last + count > kMaxColumns)
            expand(r);
        if (r.firstColumn >= at) {
            r.firstColumn += count;
        } else {
            const auto before = static_cast<std::size_t>(at - r.firstColumn);
            buffer.assign(r.cells.begin(), r.cells.begin() + before);
            buffer.insert(buffer.end(), static_cast<std::size_t>(count), Cell{});
            buffer.insert(buffer.end(), r.cells.begin() + before, r.cells.end());
            store().assign(r.cells, buffer);
        }
        const int room = kMaxColumns - r.firstColumn + 1;
        if (room <= 0)
            store().clear(r.cells);
        else if (static_cast<int>(r.cells.size) > room)
            store().resize(r.cells, static_cast<std::uint32_t>(room));
    }
    for (auto it = columns_.begin(); it != columns_.end();) {
        if (it->first >= at)
            it->first += count;
        if (it->last >= at)
            it->last = std::min(it->last + count, kMaxColumns);
        it = it->first > kMaxColumns ? columns_.erase(it) : it + 1;
    }
    rekeyFormulas(formulas_, [&](std::uint64_t k) -> std::optional<std::uint64_t> {
        const auto column = movedIndex(columnOf(k), at, count, true, kMaxColumns);
        return column ? std::optional<std::uint64_t>(key(rowOf(k), *column)) : std::nullopt;
    });
}

void Sheet::removeColumns(int first, int count) {
    changing();
    assert(first >= 1 && count > 0);
    const int end = first + count - 1;
    std::vector<Cell> buffer;
    for (Row& r : rows_) {
        if (r.hasNoCells())
            continue;
        const int last = r.firstColumn + static_cast<int>(width(r)) - 1;
        if (last < first)
            continue;
        if (r.firstColumn > end) {
            r.firstColumn -= count;
            continue;
        }
        expand(r);
        // Dropping a block from a contiguous row leaves it contiguous.
        buffer.clear();
        for (std::size_t i = 0; i < r.cells.size; ++i) {
            const int column = r.firstColumn + static_cast<int>(i);
            if (column < first || column > end)
                buffer.push_back(r.cells[i]);
        }
        r.firstColumn = r.firstColumn < first ? r.firstColumn : first;
        if (buffer.empty())
            store().clear(r.cells);
        else
            store().assign(r.cells, buffer);
    }
    for (auto it = columns_.begin(); it != columns_.end();) {
        const auto newFirst = it->first < first ? std::optional<int>(it->first)
                              : it->first > end ? std::optional<int>(it->first - count)
                                                : std::optional<int>(first);
        const int newLast = it->last < first ? it->last : it->last > end ? it->last - count : first - 1;
        if (*newFirst > newLast) {
            it = columns_.erase(it);
            continue;
        }
        it->first = *newFirst;
        it->last = newLast;
        ++it;
    }
    rekeyFormulas(formulas_, [&](std::uint64_t k) -> std::optional<std::uint64_t> {
        const auto column = movedIndex(columnOf(k), first, count, false, kMaxColumns);
        return column ? std::optional<std::uint64_t>(key(rowOf(k), *column)) : std::nullopt;
    });
}

}  // namespace embedded::model
