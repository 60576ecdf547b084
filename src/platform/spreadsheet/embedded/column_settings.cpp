#include "platform/spreadsheet/embedded/column_settings.h"

#include <algorithm>

namespace embedded {

void changeColumns(std::vector<model::ColumnSettings>& columns, int first, int last,
                   const std::function<void(model::ColumnSettings&)>& change) {
    std::vector<model::ColumnSettings> result;
    std::vector<model::ColumnSettings> inside;
    for (const model::ColumnSettings& entry : columns) {
        if (entry.last < first || entry.first > last) {
            result.push_back(entry);
            continue;
        }
        if (entry.first < first) {
            model::ColumnSettings before = entry;
            before.last = first - 1;
            result.push_back(before);
        }
        if (entry.last > last) {
            model::ColumnSettings after = entry;
            after.first = last + 1;
            result.push_back(after);
        }
        model::ColumnSettings middle = entry;
        middle.first = std::max(entry.first, first);
        middle.last = std::min(entry.last, last);
        inside.push_back(middle);
    }
    std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int next = first;
    for (const model::ColumnSettings& entry : inside) {
        if (entry.first > next)
            result.push_back({.first = next, .last = entry.first - 1});
        result.push_back(entry);
        next = entry.last + 1;
    }
    if (next <= last)
        result.push_back({.first = next, .last = last});
    for (model::ColumnSettings& entry : result)
        if (entry.first >= first && entry.last <= last)
            change(entry);
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    columns = std::move(result);
}

}  // namespace embedded
