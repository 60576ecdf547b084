#pragma once
// The workbook's texts, each stored once (the shared-string table of the file, and every text written
// since). Indexes are stable for the life of the workbook.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace embedded::model {

class StringPool {
  public:
    // The index of text (UTF-8), added when new.
    std::uint32_t intern(std::string_view text);
    // Adds without looking for an equal text (the file's table may hold duplicates; their indexes are kept).
    std::uint32_t append(std::string_view text);
    std::string_view at(std::uint32_t index) const { return strings_[index]; }
    std::size_t size() const { return strings_.size(); }

  private:
    std::deque<std::string> strings_;  // deque: views into it stay valid as it grows
    std::unordered_map<std::string_view, std::uint32_t> index_;
};

}  // namespace embedded::model
