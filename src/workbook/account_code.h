#pragma once
// Account codes: digit strings of 4 digits for a first-level account and 2 more per level below
// (4-2-2-2-2-2, six levels at most). A code's parent is the code without its last two digits.

#include "workbook/parse_result.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace workbook {

enum class AccountCodeError {
    Empty,        // nothing in the cell
    NotANumber,   // text that is not a whole number in digits, a truth value, an error value
    NotWhole,     // a number with a fraction
    Negative,     // a number below zero
    LeadingZero,  // digits starting with 0: the code's number would drop them
    WrongLength,  // not 4, 6, 8, 10, 12 or 14 digits
    TooLong,      // more digits than six levels hold
};

// The reason in the user's words, to follow the sheet, row and column the caller names.
QString accountCodeErrorText(AccountCodeError error);

// 1 for a four-digit code, 2 for six digits, ... as chart column B holds it.
using AccountLevel = int;
inline constexpr AccountLevel MaxAccountLevel = 6;
inline constexpr int FirstLevelCodeDigits = 4;
inline constexpr int DigitsPerSubLevel = 2;
inline constexpr int MaxAccountCodeDigits = FirstLevelCodeDigits + DigitsPerSubLevel * (MaxAccountLevel - 1);

// The level of a code of this many digits, or nothing when no code has that length.
std::optional<AccountLevel> accountLevelOfLength(qsizetype digitCount);

class AccountCode {
  public:
    // From the code's digit string ("1001", "11220101").
    static ParseResult<AccountCode, AccountCodeError> fromDigits(QStringView digits);

    const QString& digits() const { return digits_; }
    AccountLevel level() const { return static_cast<AccountLevel>(digits_.size() / 2 - 1); }
    bool isFirstLevel() const { return level() == 1; }
    // Nothing for a first-level code.
    std::optional<AccountCode> parent() const;
    AccountCode firstLevel() const;
    // True for the code's parent, the parent's parent and so on; false for the code itself.
    bool isAncestorOf(const AccountCode& other) const;
    // The code followed by its ancestors up to the first level: every account a movement rolls up into.
    std::vector<AccountCode> selfAndAncestors() const;

    friend bool operator==(const AccountCode&, const AccountCode&) = default;
    // Digit-string order: the chart's order, every parent before its sub-accounts.
    friend bool operator<(const AccountCode& a, const AccountCode& b) { return a.digits_ < b.digits_; }

  private:
    explicit AccountCode(QString digits) : digits_(std::move(digits)) {}

    QString digits_;
};

inline size_t qHash(const AccountCode& code, size_t seed = 0) {
    return qHash(code.digits(), seed);
}

// How a chart row's code stands to the code of the row above it. A sub-account must come right below its
// parent or below an earlier sub-account of that parent (with its own sub-accounts between).
enum class ChartOrderBreak {
    None,
    LevelSkipped,     // more than one level deeper than the row above
    NotChildOfAbove,  // one level deeper, but the row above is not its parent
    OtherFirstLevel,  // a sub-account under another first-level account than the row above
    ParentNotAbove,   // its parent is neither the row above nor one of that row's ancestors
};
ChartOrderBreak chartOrderBreak(const AccountCode& above, const AccountCode& code);

}  // namespace workbook
