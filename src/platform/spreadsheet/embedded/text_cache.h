#pragma once
// The workbook's texts as QStrings, converted from the string pool once and then shared: reading a block of
// a million rows copies implicitly shared strings instead of decoding UTF-8 for every cell.

#include <QString>
#include <vector>

#include "platform/spreadsheet/embedded/model/string_pool.h"

namespace embedded {

class TextCache {
  public:
    const QString& text(const model::StringPool& pool, std::uint32_t index) {
        if (index >= converted_.size()) {
            converted_.resize(pool.size());
            done_.resize(pool.size(), false);
        }
        if (!done_[index]) {
            const std::string_view utf8 = pool.at(index);
            converted_[index] = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
            done_[index] = true;
        }
        return converted_[index];
    }
    void clear() {
        converted_.clear();
        done_.clear();
    }

  private:
    std::vector<QString> converted_;
    std::vector<bool> done_;
};

}  // namespace embedded
