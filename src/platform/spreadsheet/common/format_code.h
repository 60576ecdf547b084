#pragma once
// A number format code ("#,##0.00_ ;[Red]-#,##0.00", "yyyy\"年\"m\"月\"d\"日\"") read into sections of
// tokens, once per code, so that showing a cell only walks the tokens.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace spreadsheet::format {

enum class TokenKind : std::uint8_t {
    Literal,  // text shown as it stands: quoted, escaped or plain characters
    Skip,     // "_x": a blank as wide as x
    Fill,     // "*x": x repeated across the cell; shown once
    Digit,    // "0", "#" or "?"
    DecimalPoint,
    Comma,  // thousands separator or scaling by 1000; a plain comma elsewhere becomes Literal
    Percent,
    Exponent,         // "E+" or "E-"
    Slash,            // the bar of a fraction
    TextPlaceholder,  // "@"
    General,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    SubSecond,  // ".0" to ".000" after seconds
    AmPm,       // "AM/PM" or "A/P" as written
    AsianWeekday,
    ElapsedHours,
    ElapsedMinutes,
    ElapsedSeconds,
};

// Where a digit placeholder's digit comes from.
enum class DigitRole : std::uint8_t { Integer, Decimal, Exponent, Numerator, Denominator };

struct Token {
    TokenKind kind = TokenKind::Literal;
    QString text;   // the literal, the placeholder character, "E+", or "AM/PM" as written
    int count = 0;  // letters of a date part ("yyyy" = 4), digits of a SubSecond
    DigitRole role = DigitRole::Integer;
};

struct Condition {
    enum class Operator : std::uint8_t { None, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    Operator op = Operator::None;
    double bound = 0;

    bool present() const { return op != Operator::None; }
    bool matches(double value) const;
    // A section kept for negative numbers shows them without their sign, like an ordinary second section.
    bool onlyNegative() const;
};

enum class SectionKind : std::uint8_t { Number, Date, Text };

struct Section {
    SectionKind kind = SectionKind::Number;
    std::vector<Token> tokens;
    Condition condition;
    bool chineseNames = false;     // [$-804] and its kin: month and weekday names in Chinese
    bool chineseNumerals = false;  // [DBNum1]: date parts in Chinese numerals

    // Number layout: the placeholder characters ("#", "0", "?") of each part, left to right.
    QString integerPlaceholders;
    QString decimalPlaceholders;
    QString exponentPlaceholders;
    QString numeratorPlaceholders;
    QString denominatorPlaceholders;
    int fixedDenominator = 0;  // "# ?/8"
    int scalePower = 0;        // +2 per "%", -3 per scaling comma
    bool grouping = false;
    bool scientific = false;
    bool fraction = false;

    // Date layout.
    int subSecondDigits = 0;
    bool twelveHour = false;
};

struct ParsedFormat {
    std::vector<Section> numberSections;  // empty when numbers show as General
    std::optional<Section> textSection;
    bool isDate = false;
};

ParsedFormat parseFormatCode(const QString& code);

}  // namespace spreadsheet::format
