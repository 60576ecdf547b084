#include "platform/spreadsheet/address.h"

#include <gtest/gtest.h>

namespace spreadsheet {
namespace {

TEST(ColumnLetters, NamesAndNumbersMatch) {
    const struct {
        const char* letters;
        int number;
    } cases[] = {{"A", 1},   {"Z", 26},   {"AA", 27},   {"AZ", 52},
                 {"BA", 53}, {"ZZ", 702}, {"AAA", 703}, {"XFD", 16384}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnNumber(QString::fromLatin1(c.letters)), c.number) << c.letters;
        EXPECT_EQ(columnLetters(c.number), QString::fromLatin1(c.letters)) << c.number;
    }
    EXPECT_EQ(columnNumber(QStringLiteral("xfd")), 16384);
    for (int column = 1; column <= kMaxColumns; ++column)
        ASSERT_EQ(columnNumber(columnLetters(column)), column);
}

TEST(ColumnLetters, RejectsWhatIsNoColumn) {
    for (const char* text : {"", "XFE", "ZZZZ", "A1", "$A", "甲"}) {
        EXPECT_EQ(columnNumber(QString::fromUtf8(text)), 0) << text;
    }
}

TEST(ParseA1Cell, ReadsCellsWithAndWithoutDollars) {
    const struct {
        const char* text;
        CellAddress cell;
    } cases[] = {{"B3", {3, 2}},
                 {"$A$1", {1, 1}},
                 {"a$7", {7, 1}},
                 {"$C9", {9, 3}},
                 {"XFD1048576", {kMaxRows, kMaxColumns}}};
    for (const auto& c : cases) {
        const auto cell = parseA1Cell(QString::fromLatin1(c.text));
        ASSERT_TRUE(cell) << c.text;
        EXPECT_EQ(*cell, c.cell) << c.text;
    }
}

TEST(ParseA1Cell, RejectsBadInput) {
    for (const char* text : {"", "A0", "XFE1", "1A", "A1048577", "$$A1", "A$", "A 1", " A1", "A1:B2", "AAAA1",
                             "A-1", "$", "A", "12", "A12345678"}) {
        EXPECT_FALSE(parseA1Cell(QString::fromLatin1(text))) << text;
    }
}

TEST(ParseA1Range, ReadsAreasWholeColumnsAndRows) {
    const struct {
        const char* text;
        RangeAddress range;
    } cases[] = {
        {"A2:U2", {2, 1, 2, 21}},          {"B3", {3, 2, 3, 2}},
        {"B2:A1", {1, 1, 2, 2}},  // corners in any order
        {"$A$2:$U$9", {2, 1, 9, 21}},      {"A:C", {1, 1, kMaxRows, 3}},
        {"$D:$D", {1, 4, kMaxRows, 4}},    {"2:5", {2, 1, 5, kMaxColumns}},
        {"$7:$7", {7, 1, 7, kMaxColumns}},
    };
    for (const auto& c : cases) {
        const auto range = parseA1Range(QString::fromLatin1(c.text));
        ASSERT_TRUE(range) << c.text;
        EXPECT_EQ(*range, c.range) << c.text;
    }
    for (const char* text :
         {"", ":", "A1:", ":B2", "A:1", "1:A", "A1:B", "A1:B2:C3", "0:3", "A:XFE", "A", "5"}) {
        EXPECT_FALSE(parseA1Range(QString::fromLatin1(text))) << text;
    }
}

TEST(ParseA1Reference, SplitsAndUnquotesTheSheet) {
    const struct {
        const char* text;
        const char* sheet;
        RangeAddress range;
    } cases[] = {
        {"凭证表!A2:U2", "凭证表", {2, 1, 2, 21}},
        {"'科目 余额'!$A$1", "科目 余额", {1, 1, 1, 1}},
        {"'O''Brien'!B2", "O'Brien", {2, 2, 2, 2}},
        {"'a!b'!C3", "a!b", {3, 3, 3, 3}},
        {"A1", "", {1, 1, 1, 1}},
        {"Sheet1!3:4", "Sheet1", {3, 1, 4, kMaxColumns}},
    };
    for (const auto& c : cases) {
        const auto reference = parseA1Reference(QString::fromUtf8(c.text));
        ASSERT_TRUE(reference) << c.text;
        EXPECT_EQ(reference->sheet, QString::fromUtf8(c.sheet)) << c.text;
        EXPECT_EQ(reference->range, c.range) << c.text;
    }
    for (const char* text : {"'unterminated!A1", "!A1", "Sheet1!", "''!A1", "'a'A1", "Sheet1!A0", "'a'!"}) {
        EXPECT_FALSE(parseA1Reference(QString::fromUtf8(text))) << text;
    }
}

TEST(ParseR1C1Range, ResolvesAgainstTheBaseCell) {
    const CellAddress base{5, 5};
    const struct {
        const char* text;
        RangeAddress range;
    } cases[] = {
        {"R3C2", {3, 2, 3, 2}},      {"R[1]C[-1]", {6, 4, 6, 4}},           {"RC", {5, 5, 5, 5}},
        {"rc[2]", {5, 7, 5, 7}},     {"R2", {2, 1, 2, kMaxColumns}},        {"R", {5, 1, 5, kMaxColumns}},
        {"C3", {1, 3, kMaxRows, 3}}, {"R[1]:R[2]", {6, 1, 7, kMaxColumns}}, {"C1:C[-1]", {1, 1, kMaxRows, 4}},
        {"R1C1:R2C2", {1, 1, 2, 2}}, {"R[-4]C[-4]", {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const auto range = parseR1C1Range(QString::fromLatin1(c.text), base);
        ASSERT_TRUE(range) << c.text;
        EXPECT_EQ(*range, c.range) << c.text;
    }
    for (const char* text :
         {"", "R[-5]C", "RC[-5]", "R0C1", "R1C16385", "X1", "R1C1:R2", "R[1", "A1", "R1C1:"}) {
        EXPECT_FALSE(parseR1C1Range(QString::fromLatin1(text), base)) << text;
    }
}

TEST(FormatAddress, WritesA1AndR1C1) {
    const struct {
        RangeAddress range;
        const char* relative;
        const char* absolute;
        const char* r1c1;
    } cases[] = {
        {{3, 2, 3, 2}, "B3", "$B$3", "R3C2"},
        {{2, 1, 2, 21}, "A2:U2", "$A$2:$U$2", "R2C1:R2C21"},
        {{1, 1, kMaxRows, 3}, "A:C", "$A:$C", "C1:C3"},
        {{1, 4, kMaxRows, 4}, "D:D", "$D:$D", "C4"},
        {{2, 1, 5, kMaxColumns}, "2:5", "$2:$5", "R2:R5"},
        {{7, 1, 7, kMaxColumns}, "7:7", "$7:$7", "R7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a1(c.range), QString::fromLatin1(c.relative));
        EXPECT_EQ(a1(c.range, true), QString::fromLatin1(c.absolute));
        EXPECT_EQ(r1c1(c.range), QString::fromLatin1(c.r1c1));
        EXPECT_EQ(parseA1Range(a1(c.range)), c.range) << c.relative;
        EXPECT_EQ(parseR1C1Range(r1c1(c.range), {1, 1}), c.range) << c.r1c1;
    }
    EXPECT_EQ(a1(CellAddress{1048576, 16384}), QStringLiteral("XFD1048576"));
}

TEST(SheetNames, AreQuotedOnlyWhenNeeded) {
    const struct {
        const char* sheet;
        const char* written;
    } cases[] = {
        {"凭证表", "凭证表"},
        {"Sheet1", "Sheet1"},
        {"数据_1", "数据_1"},
        {"科目 余额", "'科目 余额'"},
        {"a-b", "'a-b'"},
        {"（附表）", "'（附表）'"},
        {"O'Brien", "'O''Brien'"},
        {"A1", "'A1'"},
        {"xfd1", "'xfd1'"},
        {"R1C1", "'R1C1'"},
        {"R", "'R'"},
        {"c", "'c'"},
        {"RC", "'RC'"},
        {"2024", "'2024'"},
        {"2024年", "'2024年'"},
        {"ABCD1", "ABCD1"},
        {"Rate", "Rate"},
    };
    for (const auto& c : cases) {
        const QString sheet = QString::fromUtf8(c.sheet);
        EXPECT_EQ(quotedSheetName(sheet), QString::fromUtf8(c.written)) << c.sheet;
        const QString reference = a1WithSheet(sheet, {1, 1, 2, 2});
        const auto back = parseA1Reference(reference);
        ASSERT_TRUE(back) << reference.toStdString();
        EXPECT_EQ(back->sheet, sheet);
        EXPECT_EQ(back->range, (RangeAddress{1, 1, 2, 2}));
    }
    EXPECT_EQ(a1WithSheet(QStringLiteral("科目 余额"), {1, 1, 1, 1}), QStringLiteral("'科目 余额'!$A$1"));
    EXPECT_EQ(a1WithSheet(QString(), {1, 1, 1, 1}, false), QStringLiteral("A1"));
}

}  // namespace
}  // namespace spreadsheet
