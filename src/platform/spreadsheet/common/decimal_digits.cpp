#include "platform/spreadsheet/common/decimal_digits.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <string_view>

namespace spreadsheet {

DecimalDigits DecimalDigits::fromDouble(double value) {
    assert(std::isfinite(value));
    DecimalDigits result;
    if (value == 0)
        return result;
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    std::size_t i = 0;
    if (text[i] == '-') {
        result.negative_ = true;
        ++i;
    }
    for (; i < e; ++i) {
        if (text[i] != '.')
            result.digits_ += text[i];
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    result.pointPosition_ = exponent + 1;
    while (!result.digits_.empty() && result.digits_.back() == '0')
        result.digits_.pop_back();
    result.roundToSignificant(kSignificantDigits);
    return result;
}

void DecimalDigits::scale(int power) {
    if (!digits_.empty())
        pointPosition_ += power;
}

void DecimalDigits::roundToDecimals(int decimals) {
    roundAt(pointPosition_ + decimals);
}

void DecimalDigits::roundToSignificant(int count) {
    roundAt(count);
}

// Keeps the first `keep` significant digits, rounding half away from zero on the next one.
void DecimalDigits::roundAt(int keep) {
    if (keep >= static_cast<int>(digits_.size()))
        return;
    if (keep < 0) {
        digits_.clear();
        pointPosition_ = 0;
        return;
    }
    const bool up = digits_[static_cast<std::size_t>(keep)] >= '5';
    digits_.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits_[static_cast<std::size_t>(i)] == '9') {
            digits_[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits_[static_cast<std::size_t>(i)];
        } else {
            digits_.insert(digits_.begin(), '1');
            ++pointPosition_;
        }
    }
    while (!digits_.empty() && digits_.back() == '0')
        digits_.pop_back();
    if (digits_.empty())
        pointPosition_ = 0;
}

std::string DecimalDigits::integerDigits() const {
    if (pointPosition_ <= 0)
        return {};
    const auto wanted = static_cast<std::size_t>(pointPosition_);
    std::string result = digits_.substr(0, wanted);
    result.resize(wanted, '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int count) const {
    std::string result;
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const int index = pointPosition_ + i;
        const bool inside = index >= 0 && index < static_cast<int>(digits_.size());
        result += inside ? digits_[static_cast<std::size_t>(index)] : '0';
    }
    return result;
}

std::string DecimalDigits::plainText() const {
    if (digits_.empty())
        return "0";
    std::string text = negative_ ? "-" : "";
    const std::string whole = integerDigits();
    text += whole.empty() ? "0" : whole;
    const int decimals = static_cast<int>(digits_.size()) - pointPosition_;
    if (decimals > 0)
        text += '.' + fractionDigits(decimals);
    return text;
}

}  // namespace spreadsheet
