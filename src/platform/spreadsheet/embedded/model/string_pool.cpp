#include "platform/spreadsheet/embedded/model/string_pool.h"

namespace embedded::model {

std::uint32_t StringPool::intern(std::string_view text) {
    if (auto it = index_.find(text); it != index_.end())
        return it->second;
    return append(text);
}

std::uint32_t StringPool::append(std::string_view text) {
    const auto index = static_cast<std::uint32_t>(strings_.size());
    strings_.emplace_back(text);
    index_.try_emplace(std::string_view(strings_.back()), index);
    return index;
}

}  // namespace embedded::model
