#pragma once
// The decimal digits of a cell's number as the spreadsheet shows them: the shortest text that reads back as
// the same double, cut to 15 significant digits. Display rounding works on these digits, half away from
// zero, so 2.675 shows as 2.68 although the double lies just below it.

#include <string>

namespace spreadsheet {

class DecimalDigits {
  public:
    static constexpr int kSignificantDigits = 15;

    // value must be finite.
    static DecimalDigits fromDouble(double value);

    bool isNegative() const { return negative_; }
    bool isZero() const { return digits_.empty(); }
    // Position of the decimal point: the value is 0.d1d2d3... times 10^pointPosition.
    int pointPosition() const { return pointPosition_; }
    // Exponent of the first significant digit in scientific notation (2.675 -> 0, 0.01 -> -2).
    int exponent() const { return pointPosition_ - 1; }
    const std::string& significantDigits() const { return digits_; }

    // Multiplies by 10^power (percent and thousands scaling are exact this way).
    void scale(int power);
    void roundToDecimals(int decimals);
    void roundToSignificant(int count);

    // Digits before the point, "" when the value is below 1.
    std::string integerDigits() const;
    // The first count digits after the point, padded with zeros.
    std::string fractionDigits(int count) const;
    // Plain text without exponent: "-0.0001", "1200", "0".
    std::string plainText() const;

  private:
    void roundAt(int keep);

    bool negative_ = false;
    std::string digits_;  // no leading or trailing zeros; empty for zero
    int pointPosition_ = 0;
};

}  // namespace spreadsheet
