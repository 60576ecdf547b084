// Reading amounts, openings, whole numbers and codes from cells as the balance computations do.

#include "balances/cell_readers.h"
#include "balances/balance_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace balances {
namespace {

using namespace balances::testing;
using spreadsheet::CellValue;

// A readable cell becomes a Decimal so that the case table can compare it with dec(). An
// unreadable one stays empty instead of turning into 0, which keeps the two outcomes apart in a
// failed comparison.
std::optional<numeric::Decimal> amountOf(const CellValue& cell) {
    const std::optional<Cents> cents = roundedCentsFromCell(cell);
    return cents ? std::optional(cents->toDecimal()) : std::nullopt;
}

// Ties are decided on the decimal digits, not on the binary value: the double nearest 2.675 lies
// slightly below it, yet 267.5 cents go to the even 268 and give 2.68. By the same rule 1.005 is
// 100.5 cents and goes down to 100, which reads as "1".
TEST(CellReaders, VoucherAmountsRoundHalfToEvenOnTheirDecimalValue) {
    struct Case {
        CellValue cell;
        const char* expected;  // nullptr: unreadable
    };
    const Case cases[] = {
        {number(0.125), "0.12"},
        {number(0.375), "0.38"},
        {number(2.675), "2.68"},
        {number(-0.125), "-0.12"},
        {number(1.005), "1"},
        {number(1234.5), "1234.5"},
        {number(0.1 + 0.2), "0.3"},
        {number(12345678901234.565), "12345678901234.56"},
        {CellValue(), "0"},
        {text(u""), "0"},
        {text(u"  "), "0"},
        {text(u" 1,234.565 "), "1234.56"},
        {text(u"10元"), nullptr},
        {CellValue::boolean(true), nullptr},
        {CellValue::error(spreadsheet::CellError::Div0), nullptr},
        {number(1e300), nullptr},
    };
    // Blank cells and blank texts must read as zero, while booleans, errors, a number too large
    // and a text with anything after the number must read as nothing. The two branches keep these
    // groups apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.asText().toStdString());
        if (c.expected == nullptr)
            EXPECT_FALSE(roundedCentsFromCell(c.cell));
        else
            EXPECT_EQ(amountOf(c.cell), dec(c.expected));
    }
}

// The shortcut for cells already in cents gives what the exact decimal rounding gives.
TEST(CellReaders, TheCentsShortcutAgreesWithExactRounding) {
    // The fixed seed repeats the same values on every run with one standard library, so a failure
    // can be reproduced.
    std::mt19937_64 random(20240601);
    // Divisors 1, 10 and 100 give values already in whole cents. Divisor 1000 adds a third decimal
    // and with it the ties: 2675 / 1000 is 2.675. The numerators stay far below 2^53, so
    // converting them to double loses nothing.
    std::uniform_int_distribution<long long> thousandths(-100'000'000'000LL, 100'000'000'000LL);
    std::uniform_int_distribution<int> scale(0, 3);
    const double divisors[] = {1, 10, 100, 1000};
    for (int i = 0; i < 200'000; ++i) {
        const double value = static_cast<double>(thousandths(random)) / divisors[scale(random)];
        const std::optional<Cents> fast = roundedCentsFromNumber(value);
        ASSERT_TRUE(fast);
        // The reference result goes through the full decimal conversion and rounding, so it does
        // not depend on the path under test.
        const numeric::Decimal exact = numeric::roundAmount(*numeric::Decimal::fromDouble(value));
        ASSERT_EQ(fast->toDecimal(), exact) << value;
    }
}

// Unlike voucher amounts, openings keep all their decimals (100.125 stays) and ignore what follows
// the number. An exponent counts only with digits after it: "1e3件" is 1000, but "12e" is 12. A
// text that begins with no number gives 0, whereas a boolean is still unreadable.
TEST(CellReaders, OpeningsTakeTheNumberATextBeginsWith) {
    struct Case {
        CellValue cell;
        const char* expected;  // nullptr: unreadable
    };
    const Case cases[] = {
        {number(100.125), "100.125"},
        {CellValue(), "0"},
        {text(u"100元"), "100"},
        {text(u"  -12.5万"), "-12.5"},
        {text(u"1e3件"), "1000"},
        {text(u"12e"), "12"},
        {text(u"元100"), "0"},
        {text(u".5"), "0.5"},
        {text(u"-"), "0"},
        {CellValue::boolean(false), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.asText().toStdString());
        const std::optional<numeric::Decimal> read = leadingAmountFromCell(c.cell);
        if (c.expected == nullptr)
            EXPECT_FALSE(read);
        else
            EXPECT_EQ(read, dec(c.expected));
    }
}

TEST(CellReaders, WholeNumbersAndCodes) {
    EXPECT_EQ(wholeNumberFromCell(CellValue()), 0);
    EXPECT_EQ(wholeNumberFromCell(number(21)), 21);
    EXPECT_EQ(wholeNumberFromCell(number(22.5)), 22);
    EXPECT_EQ(wholeNumberFromCell(text(u" 23 ")), 23);
    EXPECT_FALSE(wholeNumberFromCell(text(u"二十一")));
    // 3e9 exceeds 2147483647, the largest 32-bit signed value, and must be refused rather than
    // wrapped.
    EXPECT_FALSE(wholeNumberFromCell(number(3e9)));

    // Report lines compare as numbers: a fraction names no line, where a whole number would round.
    EXPECT_EQ(workbook::reportLineFromCell(number(21)), 21);
    EXPECT_EQ(workbook::reportLineFromCell(text(u" 23 ")), 23);
    EXPECT_FALSE(workbook::reportLineFromCell(number(22.5)));
    // An empty cell names no report line, although the same cell reads as the whole number 0
    // above.
    EXPECT_FALSE(workbook::reportLineFromCell(CellValue()));
    EXPECT_FALSE(workbook::reportLineFromCell(text(u"二十一")));

    EXPECT_EQ(*codeValueFromCell(number(1001)), 1001u);
    EXPECT_EQ(*codeValueFromCell(text(u" 11220101 ")), 11220101u);
    // Full-width digits count as ordinary digits.
    EXPECT_EQ(*codeValueFromCell(text(u"１００１")), 1001u);
    EXPECT_EQ(codeValueFromCell(CellValue()).error(), workbook::AccountCodeError::Empty);
    EXPECT_EQ(codeValueFromCell(number(1001.5)).error(), workbook::AccountCodeError::NotWhole);
    // These 22 digits are more than a 64-bit integer can hold.
    EXPECT_EQ(codeValueFromCell(text(u"1234567890123456789012")).error(),
              workbook::AccountCodeError::TooLong);
    EXPECT_EQ(digitCount(1001), 4);
    EXPECT_EQ(digitCount(11220101), 8);
}

}  // namespace
}  // namespace balances
