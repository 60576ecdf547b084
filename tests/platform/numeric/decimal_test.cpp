#include "platform/numeric/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

using numeric::Decimal;

Decimal dec(std::string_view text) {
    const std::optional<Decimal> value = Decimal::fromString(text);
    if (!value)
        ADD_FAILURE() << "not a decimal: " << text;
    return value.value_or(Decimal());
}

TEST(DecimalRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        const char* value;
        int places;
        const char* expected;
    };
    const Case cases[] = {
        {"0.125", 2, "0.12"},
        {"0.375", 2, "0.38"},
        {"2.675", 2, "2.68"},
        {"-0.125", 2, "-0.12"},
        {"-0.375", 2, "-0.38"},
        {"0.1251", 2, "0.13"},
        {"0.1249", 2, "0.12"},
        {"2.5", 0, "2"},
        {"3.5", 0, "4"},
        {"-2.5", 0, "-2"},
        {"0.5", 0, "0"},
        {"1.23456", 4, "1.2346"},
        {"1.23445", 4, "1.2344"},
        {"1.23455", 4, "1.2346"},
        {"0.004", 2, "0"},
        {"-0.004", 2, "0"},
        {"99.995", 2, "100"},
        {"1.000000000001", 11, "1"},
        {"7", 2, "7"},
        {"0.000000000001", 12, "0.000000000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dec(c.value).roundHalfEven(c.places).toString(), c.expected)
            << c.value << " to " << c.places;
    }
    EXPECT_EQ(numeric::roundAmount(dec("0.125")), dec("0.12"));
    EXPECT_EQ(numeric::roundQuantity(dec("1.00005")), dec("1"));
    EXPECT_EQ(numeric::roundQuantity(dec("1.00015")), dec("1.0002"));
}

TEST(DecimalFromDouble, KeepsTheTextTheUserTyped) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {2.675, "2.675"},  // the double is 2.67499999999999982236431605997495353221893310546875
        {1e-7, "0.0000001"},
        {-1234.5, "-1234.5"},
        {12345678901234.56, "12345678901234.56"},
        {1e20, "100000000000000000000"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},             // 0.30000000000000004 rounds at the twelfth digit
        {1.0 / 3.0, "0.333333333333"},  // digits beyond the scale round half to even
        {1e-13, "0"},
        {5e-13, "0"},  // exactly half of the smallest unit: to the even neighbour 0
        {1.5e-12, "0.000000000002"},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> value = Decimal::fromDouble(c.value);
        ASSERT_TRUE(value) << c.expected;
        EXPECT_EQ(value->toString(), c.expected);
    }
    EXPECT_EQ(Decimal::fromDouble(2.675)->roundHalfEven(2), dec("2.68"));
}

TEST(DecimalFromDouble, RejectsWhatItCannotHold) {
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Decimal::fromDouble(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Decimal::fromDouble(1e27));
    EXPECT_FALSE(Decimal::fromDouble(-1e300));
    EXPECT_TRUE(Decimal::fromDouble(1e26));
}

TEST(DecimalToDouble, GivesTheNearestDouble) {
    EXPECT_EQ(dec("2.675").toDouble(), 2.675);
    EXPECT_EQ(dec("0.1").toDouble(), 0.1);
    EXPECT_EQ(dec("-1234.56").toDouble(), -1234.56);
    EXPECT_EQ(dec("0.000000000001").toDouble(), 1e-12);
    EXPECT_EQ(Decimal::max().toDouble(), 170141183460469231731687303.715884105727);
    for (const double value : {0.1, 2.675, 123456.78, -9876543.21, 1e-7, 0.333333333333}) {
        EXPECT_EQ(Decimal::fromDouble(value)->toDouble(), value) << value;
    }
}

TEST(DecimalFromString, ReadsTypedNumbers) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"1,234.50", "1234.5"},
        {"1234.50", "1234.5"},
        {"-1,234,567.8", "-1234567.8"},
        {"+12", "12"},
        {"  42  ", "42"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-0", "0"},
        {"000123", "123"},
        {"1.5e3", "1500"},
        {"1E-3", "0.001"},
        {"2.5e+2", "250"},
        {"123,456", "123456"},
        {"0.0000000000005", "0"},
        {"0.0000000000015", "0.000000000002"},
        {"1e-1000000000", "0"},
        {"0e999999999", "0"},
        {"\t7\n", "7"},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> value = Decimal::fromString(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->toString(), c.expected) << c.text;
    }
}

TEST(DecimalFromString, RejectsJunk) {
    for (const char* text :
         {"",        " ",    "-",     "+",      ".",      "-.",       "abc",     "12a", "1.2.3",    "1,23",
          "12,34.5", ",123", "123,",  "1,,234", "1,2345", "1234,567", "1.234,5", "--1", "+-1",      "1e",
          "1e+",     "e5",   "1 234", "¥12",    "0x10",   "1.5e3.2",  "nan",     "inf", "1,234.5,6"}) {
        EXPECT_FALSE(Decimal::fromString(text)) << '"' << text << '"';
    }
    // Values beyond the range are refused, not wrapped.
    EXPECT_FALSE(Decimal::fromString("170141183460469231731687304"));
    EXPECT_FALSE(Decimal::fromString("1e27"));
    EXPECT_FALSE(Decimal::fromString("99999999999999999999999999999999999999999999"));
    EXPECT_EQ(Decimal::fromString("170141183460469231731687303.715884105727"), Decimal::max());
    EXPECT_EQ(Decimal::fromString("-170141183460469231731687303.715884105727"), Decimal::min());
}

TEST(DecimalToString, PlainOrFixedPlaces) {
    EXPECT_EQ(dec("1234.500").toString(), "1234.5");
    EXPECT_EQ(dec("-0.5").toString(), "-0.5");
    EXPECT_EQ(Decimal().toString(), "0");
    EXPECT_EQ(dec("100").toString(), "100");
    EXPECT_EQ(dec("2.675").toString(2), "2.68");
    EXPECT_EQ(dec("2.665").toString(2), "2.66");
    EXPECT_EQ(dec("-3").toString(2), "-3.00");
    EXPECT_EQ(dec("-0.004").toString(2), "0.00");
    EXPECT_EQ(dec("1.5").toString(0), "2");
    EXPECT_EQ(dec("0.1").toString(14), "0.10000000000000");
    EXPECT_EQ(Decimal::max().toString(), "170141183460469231731687303.715884105727");
    std::ostringstream stream;
    stream << dec("-12.30");
    EXPECT_EQ(stream.str(), "-12.3");
}

TEST(DecimalArithmetic, SumsOfValuesAsReadAreExact) {
    EXPECT_EQ(dec("0.125") + dec("0.125"), dec("0.25"));
    EXPECT_EQ(*Decimal::fromDouble(0.1) + *Decimal::fromDouble(0.2), dec("0.3"));
    Decimal total;
    for (int i = 0; i < 1000; ++i)
        total += *Decimal::fromDouble(0.01);
    EXPECT_EQ(total, dec("10"));
    EXPECT_EQ(dec("100") - dec("0.01"), dec("99.99"));
    EXPECT_EQ(-dec("5"), dec("-5"));
    EXPECT_EQ(dec("-5").abs(), dec("5"));
    EXPECT_EQ(Decimal::fromInteger(-42), dec("-42"));
    EXPECT_EQ(Decimal::fromInteger(std::numeric_limits<long long>::min()).toString(), "-9223372036854775808");
}

TEST(DecimalArithmetic, ComparesByValue) {
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_GT(dec("0.0000000001"), Decimal());
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_NE(dec("1.5"), dec("1.51"));
    EXPECT_TRUE(Decimal().isZero());
    EXPECT_EQ(dec("-3").sign(), -1);
    EXPECT_EQ(dec("3").sign(), 1);
    EXPECT_EQ(Decimal().sign(), 0);
}

TEST(DecimalArithmetic, MultiplicationAndDivisionRoundAtTheScale) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"12.5", '*', "3.2", "40"},
        {"-1.1", '*', "1.1", "-1.21"},
        {"0.000001", '*', "0.000001", "0.000000000001"},
        {"0.000001", '*', "0.0000005", "0"},               // 5e-13: half, to even 0
        {"0.000003", '*', "0.0000005", "0.000000000002"},  // 1.5e-12: half, to even 2
        {"0.000001", '*', "0.00000051", "0.000000000001"},
        {"123456789012.345678", '*', "1000000", "123456789012345678"},
        {"100000000000000", '*', "1000000000000", "100000000000000000000000000"},  // a wide product
        {"10", '/', "4", "2.5"},
        {"1", '/', "3", "0.333333333333"},
        {"2", '/', "3", "0.666666666667"},
        {"-2", '/', "3", "-0.666666666667"},
        {"1", '/', "8000000000000", "0"},               // 1.25e-13
        {"1", '/', "1600000000000", "0.000000000001"},  // 6.25e-13
        {"0.000000000001", '/', "2", "0"},              // exactly half of the unit, to even 0
        {"0.000000000003", '/', "2", "0.000000000002"},
        {"1000.00", '/', "0.0001", "10000000"},
        {"100000000000000000000000", '/', "0.001", "100000000000000000000000000"},  // a wide dividend
        {"123.45", '/', "-123.45", "-1"},
        // Wide operands on both sides, against an independent 200-digit computation.
        {"123456789012345.678901234567", '/', "98765432.123456789", "1249999.988437500016"},
        {"-99999999999999.999999999999", '/', "33333333.333333333333", "-3000000"},
        {"100000000000000000000", '/', "12345678.9", "8100000073710.000670761006"},
        {"987654321098765432.1", '/', "123456789.987654321", "8000000009.70000000988"},
        {"-50000000000000000000000", '/', "-7777777777.777777777777", "6428571428571.428571429214"},
        {"123456789012.345678901234", '*', "-9876543.210987654321", "-1219326311370217952.249651455434"},
        {"31415926535897.932384626433", '*', "2718281.828459045235", "85397342226735670643.316741699874"},
    };
    for (const Case& c : cases) {
        const Decimal result = c.op == '*' ? dec(c.a) * dec(c.b) : dec(c.a) / dec(c.b);
        EXPECT_EQ(result.toString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
    // A unit price from amount and quantity, then rounded where the operation rounds.
    EXPECT_EQ(numeric::roundQuantity(dec("1000") / dec("3")), dec("333.3333"));
}

TEST(DecimalArithmetic, OverflowIsDetectedNotWrapped) {
    const Decimal max = Decimal::max();
    const Decimal smallest = dec("0.000000000001");
    EXPECT_THROW(max + smallest, numeric::DecimalOverflow);
    EXPECT_THROW(Decimal::min() - smallest, numeric::DecimalOverflow);
    EXPECT_NO_THROW(max - smallest);
    EXPECT_THROW(max * dec("1.000000000001"), numeric::DecimalOverflow);
    EXPECT_THROW(dec("1e14") * dec("1e13"), numeric::DecimalOverflow);
    EXPECT_THROW(dec("1e20") * dec("-1e20"), numeric::DecimalOverflow);
    EXPECT_THROW(max / dec("0.5"), numeric::DecimalOverflow);
    EXPECT_THROW(dec("1e20") / dec("0.000000000001"), numeric::DecimalOverflow);
    EXPECT_THROW(dec("1") / Decimal(), numeric::DecimalDivisionByZero);
    EXPECT_THROW(max.roundHalfEven(0), numeric::DecimalOverflow);  // ...303.7 rounds up past the maximum
    EXPECT_EQ(max * dec("1"), max);
    EXPECT_EQ(max / dec("-1"), Decimal::min());
    EXPECT_EQ(Decimal::min().abs(), max);
}

}  // namespace
