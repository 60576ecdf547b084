/*
 * Turns a double into cell text, either in the General style or through a parsed format section. A
 * section is handled in two passes: one of the placing functions scales and rounds the value and
 * decides what each placeholder shows, then renderNumberSection walks the tokens and takes those
 * pieces in order. Rounding therefore ends before any character is written, so a carry can still
 * widen the integer part or change the exponent. The passes meet in PlacedDigits, whose parts are
 * filled by placeholder position and read back through one cursor per part.
 */
#include "platform/spreadsheet/common/format_numbers.h"

#include "platform/spreadsheet/common/decimal_digits.h"

#include <QVarLengthArray>
#include <cmath>
#include <cstdlib>
#include <string>

namespace spreadsheet::format {
namespace {

// Characters General may use besides the sign: 99999999999 still fits, a twelfth integer digit
// forces E notation.
constexpr int kGeneralWidth = 11;
// With five decimals "1.23457E+11" is exactly 11 characters wide.
constexpr int kGeneralMantissaDecimals = 5;
// Down to this exponent a value is rounded to fit and stays plain: 0.000123456789 becomes
// "0.000123457".
constexpr int kLowestPlainGeneralExponent = -4;
constexpr int kMaxFractionDenominatorDigits = 6;
// Below this limit a double holds whole numbers exactly and converts to long long without
// overflow.
constexpr double kLargestFractionValue = 1e15;

QString exponentText(int exponent, int minDigits) {
    return QString::number(std::abs(exponent)).rightJustified(minDigits, u'0');
}

// Takes a copy because it rounds and shifts the digits. A three-digit exponent costs one mantissa
// decimal, so 1.23456E+100 becomes "1.2346E+100", again 11 characters.
QString scientificGeneral(DecimalDigits digits) {
    const bool threeDigitExponent = std::abs(digits.exponent()) >= 100;
    digits.roundToSignificant(1 + kGeneralMantissaDecimals - (threeDigitExponent ? 1 : 0));
    // Read again after rounding, since a carry can raise it: 999999900000 rounds to 1E+12, not
    // 10E+11.
    const int exponent = digits.exponent();
    digits.scale(-exponent);
    QString text = QString::fromStdString(digits.plainText());
    text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    return text + exponentText(exponent, 2);
}

// What each placeholder of one part shows, in one buffer: placeholder k shows text[ends[k-1], ends[k]).
class PlacedPart {
  public:
    // Characters collect here until closePlaceholder marks the end of the slot. A slot closed
    // without any is empty, which is how an unused "#" shows nothing.
    void add(QChar c) { text_ += c; }
    void closePlaceholder() { ends_.push_back(text_.size()); }
    // Moves the end of the last closed slot, so that surplus digits show there instead of falling
    // outside the slots.
    void appendToLast(const QString& text) {
        text_ += text;
        if (!ends_.empty())
            ends_.back() = text_.size();
    }
    // The caller keeps the cursor from call to call, so slots come out in the order they were
    // closed; past the last one the result is empty and the cursor stays put. The view points into
    // text_ and is valid only while the part lives unchanged.
    QStringView next(std::size_t& index) const {
        if (index >= static_cast<std::size_t>(ends_.size()))
            return {};
        const qsizetype begin = index == 0 ? 0 : ends_[static_cast<qsizetype>(index) - 1];
        const qsizetype end = ends_[static_cast<qsizetype>(index++)];
        return QStringView(text_).mid(begin, end - begin);
    }

  private:
    QString text_;
    QVarLengthArray<qsizetype, 24> ends_;
};

// Digits right-aligned under the placeholders; digits beyond the placeholders go to the first one.
PlacedPart fillFromRight(const std::string& digits, const QString& placeholders, bool grouping) {
    // Positions count from the units digit, which is 0. With "###", grouping and 1234567, the
    // first placeholder takes positions 6 to 2 and shows "1,234,5", the others "6" and "7".
    // Without placeholders the digits are dropped here, which is why PlacedDigits also carries
    // leadingDigits.
    const auto count = static_cast<int>(placeholders.size());
    const auto length = static_cast<int>(digits.size());
    PlacedPart part;
    // A separator belongs to the digit on its left and lands in the same slot. Position 0 is
    // excluded, or a grouped number would end in a comma.
    const auto separatorAfter = [grouping](int position) {
        return grouping && position > 0 && position % 3 == 0;
    };
    const auto digitAt = [&](int position) {
        return QChar(digits[static_cast<std::size_t>(length - 1 - position)]);
    };
    for (int k = 0; k < count; ++k) {
        const int position = count - 1 - k;
        if (k == 0) {
            for (int extra = length - 1; extra > position; --extra) {
                part.add(digitAt(extra));
                if (separatorAfter(extra))
                    part.add(u',');
            }
        }
        if (position < length) {
            part.add(digitAt(position));
            if (separatorAfter(position))
                part.add(u',');
        } else if (placeholders[k] == u'0') {
            // Padding zeros are grouped like real digits: 5 under "0,000" gives "0,005".
            part.add(u'0');
            if (separatorAfter(position))
                part.add(u',');
        } else if (placeholders[k] == u'?') {
            part.add(u' ');
            // The separator's place is blanked too, so that columns keep their width.
            if (separatorAfter(position))
                part.add(u' ');
        }
        part.closePlaceholder();
    }
    return part;
}

// Decimals left to right; trailing zeros under "#" vanish and under "?" turn into blanks.
PlacedPart fillDecimals(const std::string& digits, const QString& placeholders) {
    // digits must hold at least one character per placeholder, as it is indexed without a check;
    // the callers ask fractionDigits for exactly that many.
    const auto count = static_cast<int>(placeholders.size());
    int significantEnd = count;
    // Walks in from the right until a "0" placeholder or a nonzero digit. For "0##" and digits
    // "500" the end moves from 3 to 1, leaving "5"; for "0#0" nothing is cut.
    while (significantEnd > 0 && placeholders[significantEnd - 1] != u'0' &&
           digits[static_cast<std::size_t>(significantEnd - 1)] == '0') {
        --significantEnd;
    }
    PlacedPart part;
    for (int k = 0; k < count; ++k) {
        if (k < significantEnd) {
            part.add(QChar(digits[static_cast<std::size_t>(k)]));
        } else if (placeholders[k] == u'?') {
            part.add(u' ');
        }
        part.closePlaceholder();
    }
    return part;
}

// A denominator reads left to right with blanks after it, so that the bars line up.
PlacedPart fillFromLeft(const std::string& digits, const QString& placeholders) {
    const auto count = static_cast<int>(placeholders.size());
    PlacedPart part;
    for (int k = 0; k < count; ++k) {
        if (k < static_cast<int>(digits.size())) {
            part.add(QChar(digits[static_cast<std::size_t>(k)]));
        } else if (placeholders[k] != u'#') {
            // "0" pads with a blank here just like "?", since a zero after the digits would change
            // the denominator: 4 under "00" must not read 40.
            part.add(u' ');
        }
        part.closePlaceholder();
    }
    // Digits that do not fit go to the last placeholder, so 16 under a single "?" still reads 16.
    if (count > 0 && static_cast<int>(digits.size()) > count) {
        part.appendToLast(QString::fromStdString(digits.substr(static_cast<std::size_t>(count))));
    }
    return part;
}

struct Fraction {
    long long numerator = 0;
    long long denominator = 1;
};

// The closest fraction with a denominator up to maxDenominator, from the continued fraction of value.
Fraction closestFraction(double value, long long maxDenominator) {
    // p1/q1 is the latest convergent and p0/q0 the one before it. For 0.14159 and a limit of 99
    // the terms 0 and 7 give 0/1 and 1/7, and the next term, 15, would need denominator 15 * 7 + 1
    // = 106.
    long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double x = value;
    for (;;) {
        const double whole = std::floor(x);
        if (whole > static_cast<double>(maxDenominator))
            break;
        const auto a = static_cast<long long>(whole);
        const long long q2 = a * q1 + q0;
        if (q2 > maxDenominator)
            break;
        const long long p2 = a * p1 + p0;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const double rest = x - whole;
        // The expansion has ended or only rounding noise is left; going on would divide by zero or
        // nearly so.
        if (rest < 1e-12)
            break;
        x = 1 / rest;
    }
    if (q1 == 0)
        return {0, 1};
    // The largest share of the next term that still fits may beat the last convergent. For
    // 0.14159, k is (99 - 1) / 7 = 14, giving 14/99, which is off by about 0.0002 where 1/7 is off
    // by 0.0013. On a tie the convergent stays.
    const long long k = (maxDenominator - q0) / q1;
    const Fraction semi{p0 + k * p1, q0 + k * q1};
    const Fraction convergent{p1, q1};
    const auto error = [value](const Fraction& f) {
        return std::fabs(value - static_cast<double>(f.numerator) / static_cast<double>(f.denominator));
    };
    return semi.denominator > 0 && error(semi) < error(convergent) ? semi : convergent;
}

// The digits each placeholder of a section shows, part by part.
struct PlacedDigits {
    PlacedPart integer, decimal, exponent, numerator, denominator;
    std::string leadingDigits;  // integer digits of a section without integer placeholders (".00")
    QString exponentSign;
    // Numerator, bar and denominator then print as blanks of the same width, so whole numbers line
    // up with mixed ones.
    bool blankFraction = false;
};

// Scaling comes before rounding, or needed digits would be lost: 0.1234 with scalePower 2 and one
// decimal gives 12.3, whereas rounding first would leave 10.0. The integer digits are read after
// rounding, so an unscaled 9.96 carries to "10.0".
PlacedDigits placeFixed(const Section& section, DecimalDigits digits) {
    digits.scale(section.scalePower);
    digits.roundToDecimals(static_cast<int>(section.decimalPlaceholders.size()));
    PlacedDigits placed;
    const std::string whole = digits.integerDigits();
    placed.integer = fillFromRight(whole, section.integerPlaceholders, section.grouping);
    // Set in any case; renderNumberSection uses it only when the section has no integer
    // placeholders.
    placed.leadingDigits = whole;
    placed.decimal = fillDecimals(digits.fractionDigits(static_cast<int>(section.decimalPlaceholders.size())),
                                  section.decimalPlaceholders);
    return placed;
}

PlacedDigits placeScientific(const Section& section, DecimalDigits digits) {
    digits.scale(section.scalePower);
    const auto integerCount = static_cast<int>(section.integerPlaceholders.size());
    const auto decimalCount = static_cast<int>(section.decimalPlaceholders.size());
    // "##0.0E+0" keeps the exponent a multiple of the integer width; "00.0E+0" keeps that many digits in
    // front.
    const bool engineering = integerCount > 1 && section.integerPlaceholders[0] != u'0';
    // Zero has no leading digit to derive an exponent from, so it keeps exponent 0 and is not
    // shifted.
    int exponent = 0;
    if (!digits.isZero()) {
        // Rounding can carry into a new leading digit and so change the exponent the digit count
        // was based on; the second pass starts from the carried value. Under "##0.0E+0", 999.96
        // rounds to 1000 on the first pass and comes out as 1.0E+3 on the second.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int first = digits.exponent();
            // For 12345 under "##0.0E+0" first is 4 and floor(4 / 3) * 3 is 3, so two digits stand
            // in front, three are kept and the exponent is 3: "12.3E+3". Rounding down with floor,
            // where integer division would cut toward zero, keeps small values right: 0.00012 has
            // first -4 and gets three digits and exponent -6.
            const int digitsInFront =
                engineering ? first -
                                  static_cast<int>(std::floor(static_cast<double>(first) / integerCount)) *
                                      integerCount +
                                  1
                            : integerCount;
            digits.roundToSignificant(digitsInFront + decimalCount);
            if (digits.exponent() == first || digits.isZero()) {
                exponent = first - digitsInFront + 1;
                break;
            }
        }
        digits.scale(-exponent);
    }
    PlacedDigits placed;
    const std::string whole = digits.integerDigits();
    placed.integer = fillFromRight(whole, section.integerPlaceholders, false);
    placed.leadingDigits = whole;
    placed.decimal = fillDecimals(digits.fractionDigits(decimalCount), section.decimalPlaceholders);
    // Exponent placeholders all count as "0", and a section without any still shows one digit. A
    // longer exponent spills into the first placeholder: 12 under "E+0" shows "12".
    placed.exponent = fillFromRight(std::to_string(std::abs(exponent)),
                                    section.exponentPlaceholders.isEmpty()
                                        ? QStringLiteral("0")
                                        : QString(section.exponentPlaceholders.size(), u'0'),
                                    false);
    placed.exponentSign = exponent < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return placed;
}

// Beyond 15 digits a double has no fraction left to show; the whole number goes where it fits.
PlacedDigits placeLargeFraction(const Section& section, double magnitude, bool hasWhole) {
    const std::string digits = DecimalDigits::fromDouble(magnitude).integerDigits();
    PlacedDigits placed;
    // With a whole part the value goes there and the fraction is blanked; otherwise the value is
    // written over 1.
    placed.blankFraction = hasWhole;
    placed.integer =
        fillFromRight(hasWhole ? digits : std::string(), section.integerPlaceholders, section.grouping);
    placed.numerator =
        fillFromRight(hasWhole ? std::string("0") : digits, section.numeratorPlaceholders, false);
    placed.denominator = fillFromLeft("1", section.denominatorPlaceholders);
    return placed;
}

PlacedDigits placeFraction(const Section& section, double magnitude) {
    const bool hasWhole = !section.integerPlaceholders.isEmpty();
    const double widestDenominator =
        section.fixedDenominator > 0 ? section.fixedDenominator : std::pow(10, kMaxFractionDenominatorDigits);
    // Without a whole part the numerator carries the entire value, so its product with the
    // denominator must stay below the limit too. The test takes the widest denominator even for
    // short placeholders: 2e9 under "?/?" counts as 2e15 and takes this path.
    if (magnitude >= kLargestFractionValue ||
        (!hasWhole && magnitude * widestDenominator >= kLargestFractionValue)) {
        return placeLargeFraction(section, magnitude, hasWhole);
    }
    long long whole = hasWhole ? static_cast<long long>(std::floor(magnitude)) : 0;
    const double rest = magnitude - static_cast<double>(whole);
    Fraction fraction;
    if (section.fixedDenominator > 0) {
        // A fixed denominator is not reduced: 0.5 in eighths is 4/8.
        fraction = {std::llround(rest * section.fixedDenominator), section.fixedDenominator};
    } else {
        // Two placeholders allow denominators up to 99; more than six do not raise the limit
        // further.
        const int digits =
            std::min(static_cast<int>(section.denominatorPlaceholders.size()), kMaxFractionDenominatorDigits);
        fraction = closestFraction(rest, static_cast<long long>(std::pow(10, digits)) - 1);
    }
    // The fraction rounded up to one: 2.999 under "# ?/?" yields 1/1 and must show as 3, not as 2
    // 1/1.
    if (hasWhole && fraction.numerator == fraction.denominator) {
        ++whole;
        fraction.numerator = 0;
    }
    PlacedDigits placed;
    placed.blankFraction = hasWhole && fraction.numerator == 0;
    // A whole part of 0 beside a real fraction gives no digits, so 0.5 under "# ?/?" shows no
    // leading 0. When the fraction is blank the 0 is needed, or the cell would look empty.
    const std::string wholeDigits = whole > 0 || placed.blankFraction ? std::to_string(whole) : std::string();
    placed.integer = fillFromRight(wholeDigits, section.integerPlaceholders, section.grouping);
    placed.leadingDigits = wholeDigits;
    placed.numerator =
        fillFromRight(std::to_string(fraction.numerator), section.numeratorPlaceholders, false);
    placed.denominator = fillFromLeft(std::to_string(fraction.denominator), section.denominatorPlaceholders);
    return placed;
}

}  // namespace

QString generalText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    DecimalDigits digits = DecimalDigits::fromDouble(value);
    if (digits.isZero())
        return QStringLiteral("0");
    const int exponent = digits.exponent();
    if (exponent >= kGeneralWidth)
        return scientificGeneral(digits);
    if (exponent >= kLowestPlainGeneralExponent) {
        // The point takes one of the characters; a value below 1 shows "0." in front.
        const int integerWidth = exponent >= 0 ? exponent + 1 : 1;
        // 12345.678912 has five integer digits, which leaves 11 - 1 - 5 = 5 decimals: 12345.67891.
        // With eleven integer digits the difference is -1, hence the lower bound of 0.
        digits.roundToDecimals(std::max(kGeneralWidth - 1 - integerWidth, 0));
        // Rounding may have added a digit: 99999999999.6 becomes 100000000000, which no longer
        // fits.
        if (digits.exponent() >= kGeneralWidth)
            return scientificGeneral(digits);
        return QString::fromStdString(digits.plainText());
    }
    // Very small numbers stay plain only when the plain digits show them exactly.
    const int decimals = static_cast<int>(digits.significantDigits().size()) - digits.pointPosition();
    // The leading "0." takes two of the 11 characters and leaves nine decimals. 0.00001 needs five
    // and stays plain; 0.0000000015 needs ten and becomes "1.5E-09".
    if (decimals <= kGeneralWidth - 2)
        return QString::fromStdString(digits.plainText());
    return scientificGeneral(digits);
}

// Each digit token takes the next slot of its part, so the section's placeholder strings must list
// the placeholders in token order. The scientific flag wins if the fraction flag is set as well.
QString renderNumberSection(const Section& section, double magnitude) {
    const DecimalDigits digits = DecimalDigits::fromDouble(magnitude);
    const PlacedDigits placed = section.scientific ? placeScientific(section, digits)
                                : section.fraction ? placeFraction(section, magnitude)
                                                   : placeFixed(section, digits);
    // Under ".00" the integer digits have no slot, yet 12.5 must read "12.50". They go in once,
    // ahead of whichever comes first: a decimal digit, the point or the E.
    const bool leadingDigitsPending = section.integerPlaceholders.isEmpty() && !placed.leadingDigits.empty();
    bool leadingDigitsPlaced = false;
    const auto placeLeadingDigits = [&](QString& out) {
        if (leadingDigitsPending && !leadingDigitsPlaced)
            out += QString::fromStdString(placed.leadingDigits);
        leadingDigitsPlaced = true;
    };

    std::size_t integer = 0, decimal = 0, exponent = 0, numerator = 0, denominator = 0;
    QString out;
    out.reserve(32);
    for (const Token& token : section.tokens) {
        switch (token.kind) {
            case TokenKind::Skip:
                // One blank, whatever text the token carries.
                out += u' ';
                break;
            case TokenKind::Digit:
                switch (token.role) {
                    case DigitRole::Integer:
                        out += placed.integer.next(integer);
                        break;
                    case DigitRole::Decimal:
                        placeLeadingDigits(out);
                        out += placed.decimal.next(decimal);
                        break;
                    case DigitRole::Exponent:
                        out += placed.exponent.next(exponent);
                        break;
                    case DigitRole::Numerator: {
                        const QStringView slot = placed.numerator.next(numerator);
                        if (placed.blankFraction) {
                            out += QString(slot.size(), u' ');
                        } else {
                            out += slot;
                        }
                        break;
                    }
                    case DigitRole::Denominator: {
                        const QStringView slot = placed.denominator.next(denominator);
                        if (placed.blankFraction) {
                            out += QString(slot.size(), u' ');
                        } else {
                            out += slot;
                        }
                        break;
                    }
                }
                break;
            case TokenKind::DecimalPoint:
                placeLeadingDigits(out);
                // Written even when no decimals remain: 5 under "0.##" reads "5.".
                out += u'.';
                break;
            case TokenKind::Comma:
                break;  // grouping or scaling, already applied
            case TokenKind::Percent:
                out += u'%';
                break;
            case TokenKind::Exponent:
                placeLeadingDigits(out);
                out += u'E';
                // "E+" shows either sign, "E-" only a minus.
                if (placed.exponentSign == u"-" || token.text.endsWith(u'+'))
                    out += placed.exponentSign;
                break;
            case TokenKind::Slash:
                out += placed.blankFraction ? u' ' : u'/';
                break;
            case TokenKind::General:
                out += generalText(magnitude);
                break;
            default:  // literals and fill characters
                out += token.text;
                break;
        }
    }
    return out;
}

}  // namespace spreadsheet::format
