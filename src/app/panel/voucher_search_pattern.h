#pragma once
// The search text of the vouchers tab as a pattern: "?" stands for one character, "*" for any run of
// characters (also none), "#" for one digit 0-9, and "[...]" for one character of a list ("[a-z]" a range,
// "[!...]" any character not in the list); every other character stands for itself, letter case counting.
// A text matches when the pattern occurs anywhere in it.

#include <QString>
#include <QStringView>
#include <variant>
#include <vector>

namespace lanhe {

class VoucherSearchPattern {
  public:
    // The pattern of a search text, or the message for the user when the text is not a valid pattern (a
    // "[" without its "]", a range whose bounds are the wrong way round).
    static std::variant<VoucherSearchPattern, QString> parse(QStringView searchText);

    // Whether the pattern occurs somewhere in text.
    bool foundIn(QStringView text) const;

  private:
    struct CharacterRange {
        char16_t first;
        char16_t last;
    };
    struct Token {
        enum class Kind { Literal, AnyCharacter, AnyRun, Digit, List };
        explicit Token(Kind kindOfToken, char16_t character = 0) : kind(kindOfToken), literal(character) {}
        Kind kind;
        char16_t literal = 0;
        std::vector<CharacterRange> ranges;  // a list's characters
        bool negated = false;                // "[!...]"
        bool matches(char16_t character) const;
    };

    VoucherSearchPattern() = default;

    // Leading and trailing runs make "occurs anywhere" an ordinary whole-text match.
    std::vector<Token> tokens_;
};

}  // namespace lanhe
