#pragma once
// Number formats of the workbook's cell styles: whether a style shows dates (asked for every cell read, so
// the answers are cached per style) and the style a cell gets when its number format code changes.

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded {

class NumberFormatStyles {
  public:
    bool isDateStyle(const model::Styles& styles, std::uint32_t style) {
        if (style < dateStyles_.size() && dateStyles_[style] != Unknown)
            return dateStyles_[style] == Yes;
        return lookUpDateStyle(styles, style);
    }
    QString formatCode(const model::Styles& styles, std::uint32_t style) const;
    // The style that is `style` with the number format `code`, added to the workbook when new.
    std::uint32_t withNumberFormat(model::Styles& styles, std::uint32_t style, const QString& code);
    // After the styles were replaced (the workbook was reloaded).
    void clear();

  private:
    enum Answer : std::int8_t { Unknown, No, Yes };
    bool lookUpDateStyle(const model::Styles& styles, std::uint32_t style);

    std::vector<Answer> dateStyles_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> derived_;  // (style, format id) -> style
};

// The id under which code is known to the workbook (built-in or custom), added as custom when new.
std::uint32_t numberFormatId(model::Styles& styles, const std::string& code);

}  // namespace embedded
