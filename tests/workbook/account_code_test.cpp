#include "workbook/account_code.h"
#include "workbook/account_key.h"
#include "workbook/code_cell.h"

#include <gtest/gtest.h>

namespace {

using spreadsheet::CellValue;
using workbook::AccountCode;
using workbook::AccountCodeError;
using workbook::AccountKey;

AccountCode code(QStringView digits) {
    const auto parsed = AccountCode::fromDigits(digits);
    if (!parsed)
        ADD_FAILURE() << "not a code: " << digits.toString().toStdString();
    return *parsed;
}

TEST(AccountCode, LevelAndParentFollowTheSegments) {
    struct Case {
        const char16_t* digits;
        int level;
        const char16_t* parent;  // empty: none
    };
    const Case cases[] = {
        {u"1001", 1, u""},
        {u"112201", 2, u"1122"},
        {u"11220101", 3, u"112201"},
        {u"1122010101", 4, u"11220101"},
        {u"112201010101", 5, u"1122010101"},
        {u"11220101010101", 6, u"112201010101"},
    };
    for (const Case& c : cases) {
        const AccountCode account = code(c.digits);
        EXPECT_EQ(account.level(), c.level);
        EXPECT_EQ(account.isFirstLevel(), c.level == 1);
        const std::optional<AccountCode> parent = account.parent();
        EXPECT_EQ(parent ? parent->digits() : QString(), QString::fromUtf16(c.parent));
        EXPECT_EQ(account.firstLevel().digits(), account.digits().left(4));
    }
    EXPECT_EQ(workbook::accountLevelOfLength(8), 3);
    EXPECT_FALSE(workbook::accountLevelOfLength(5));
    EXPECT_FALSE(workbook::accountLevelOfLength(16));
}

TEST(AccountCode, RejectsWhatIsNoCode) {
    struct Case {
        const char16_t* digits;
        AccountCodeError error;
    };
    const Case cases[] = {
        {u"", AccountCodeError::Empty},
        {u"100", AccountCodeError::WrongLength},
        {u"10011", AccountCodeError::WrongLength},
        {u"1001011", AccountCodeError::WrongLength},
        {u"1122010101010101", AccountCodeError::TooLong},
        {u"0101", AccountCodeError::LeadingZero},
        {u"10a1", AccountCodeError::NotANumber},
        {u" 1001", AccountCodeError::NotANumber},
        {u"1001.5", AccountCodeError::NotANumber},
        {u"１００１", AccountCodeError::NotANumber},  // only normalised digits; cells go through code_cell
    };
    for (const Case& c : cases) {
        const auto parsed = AccountCode::fromDigits(c.digits);
        ASSERT_FALSE(parsed) << QString::fromUtf16(c.digits).toStdString();
        EXPECT_EQ(parsed.error(), c.error) << QString::fromUtf16(c.digits).toStdString();
        EXPECT_FALSE(workbook::accountCodeErrorText(c.error).isEmpty());
    }
}

TEST(AccountCode, MovementsRollUpThroughEveryAncestor) {
    const std::vector<AccountCode> chain = code(u"11220101").selfAndAncestors();
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].digits(), u"11220101");
    EXPECT_EQ(chain[1].digits(), u"112201");
    EXPECT_EQ(chain[2].digits(), u"1122");
    EXPECT_EQ(code(u"1001").selfAndAncestors().size(), 1u);

    EXPECT_TRUE(code(u"1122").isAncestorOf(code(u"11220101")));
    EXPECT_TRUE(code(u"112201").isAncestorOf(code(u"11220101")));
    EXPECT_FALSE(code(u"11220101").isAncestorOf(code(u"11220101")));
    EXPECT_FALSE(code(u"112202").isAncestorOf(code(u"11220101")));
    EXPECT_FALSE(code(u"1122").isAncestorOf(code(u"112301")));
    // Digit order is chart order: a parent sorts before its sub-accounts, which sort before the next sibling.
    EXPECT_LT(code(u"1122"), code(u"112201"));
    EXPECT_LT(code(u"11229901"), code(u"1123"));
}

TEST(AccountCode, ChartOrderComparesWithTheRowAbove) {
    using workbook::ChartOrderBreak;
    struct Case {
        const char16_t* above;
        const char16_t* code;
        ChartOrderBreak expected;
    };
    const Case cases[] = {
        {u"1001", u"1002", ChartOrderBreak::None},
        {u"112201", u"1123", ChartOrderBreak::None},      // a first level after any row
        {u"1122", u"112201", ChartOrderBreak::None},      // child right below its parent
        {u"112201", u"112202", ChartOrderBreak::None},    // sibling
        {u"11220101", u"112202", ChartOrderBreak::None},  // back up to a sibling of the parent
        {u"1122", u"11220101", ChartOrderBreak::LevelSkipped},
        {u"1001", u"112201", ChartOrderBreak::NotChildOfAbove},
        {u"112301", u"11220101", ChartOrderBreak::NotChildOfAbove},
        {u"112201", u"112301", ChartOrderBreak::OtherFirstLevel},
        {u"1122010101", u"11220201", ChartOrderBreak::ParentNotAbove},  // parent 112202 is missing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workbook::chartOrderBreak(code(c.above), code(c.code)), c.expected)
            << QString::fromUtf16(c.above).toStdString() << " then "
            << QString::fromUtf16(c.code).toStdString();
    }
}

TEST(CodeCell, TextAndNumberGiveTheSameDigits) {
    struct Case {
        CellValue cell;
        const char16_t* digits;
    };
    const Case cases[] = {
        {CellValue::number(1001), u"1001"},
        {CellValue::text(QStringLiteral("1001")), u"1001"},
        {CellValue::text(QStringLiteral(" 1001 ")), u"1001"},
        {CellValue::text(QStringLiteral("\u30001001\u3000")), u"1001"},  // full-width blanks
        {CellValue::text(QStringLiteral("１００１")), u"1001"},          // full-width digits
        {CellValue::text(QStringLiteral("1001.00")), u"1001"},
        {CellValue::text(QStringLiteral("01001")), u"1001"},  // the code's number has no leading zero
        {CellValue::number(11220101), u"11220101"},
        {CellValue::number(11220101010101.0), u"11220101010101"},
        {CellValue::date(1001), u"1001"},  // a date format on a code cell does not change the number
        {CellValue::number(0), u"0"},
        {CellValue::text(QStringLiteral("101")), u"101"},  // digits, though no account code
    };
    for (const Case& c : cases) {
        const auto digits = workbook::codeDigitsFromCell(c.cell);
        ASSERT_TRUE(digits) << c.cell.asText().toStdString();
        EXPECT_EQ(*digits, QString::fromUtf16(c.digits));
    }
}

TEST(CodeCell, CellsWithoutACodeGiveTheirReason) {
    struct Case {
        CellValue cell;
        AccountCodeError error;
    };
    const Case cases[] = {
        {CellValue(), AccountCodeError::Empty},
        {CellValue::text(QStringLiteral("   ")), AccountCodeError::Empty},
        {CellValue::text(QStringLiteral("现金")), AccountCodeError::NotANumber},
        {CellValue::text(QStringLiteral("1001a")), AccountCodeError::NotANumber},
        {CellValue::text(QStringLiteral("1,001")), AccountCodeError::NotANumber},
        {CellValue::text(QStringLiteral("1001.5")), AccountCodeError::NotWhole},
        {CellValue::text(QStringLiteral("-1001")), AccountCodeError::Negative},
        {CellValue::number(1001.5), AccountCodeError::NotWhole},
        {CellValue::number(-1001), AccountCodeError::Negative},
        {CellValue::number(1e15), AccountCodeError::TooLong},
        {CellValue::boolean(true), AccountCodeError::NotANumber},
        {CellValue::error(spreadsheet::CellError::NA), AccountCodeError::NotANumber},
    };
    for (const Case& c : cases) {
        const auto digits = workbook::codeDigitsFromCell(c.cell);
        ASSERT_FALSE(digits) << c.cell.asText().toStdString();
        EXPECT_EQ(digits.error(), c.error) << c.cell.asText().toStdString();
    }
    // The account rule on top of the digits.
    EXPECT_EQ(workbook::accountCodeFromCell(CellValue::text(QStringLiteral("0101"))).error(),
              AccountCodeError::WrongLength);
    EXPECT_EQ(workbook::accountCodeFromCell(CellValue::number(100101)).value().digits(), u"100101");
}

TEST(AccountKey, IsTheCodeAfterOneBlank) {
    const AccountKey key(code(u"1001"));
    EXPECT_EQ(key.text(), u" 1001");
    EXPECT_TRUE(key.isFirstLevel());
    EXPECT_EQ(key.depth(), 0);
    EXPECT_EQ(key.code(), code(u"1001"));

    const AccountKey sub(code(u"11220101"));
    EXPECT_EQ(sub.text(), u" 11220101");
    EXPECT_FALSE(sub.isFirstLevel());
    EXPECT_EQ(sub.depth(), 2);

    // The text 1001 and the number 1001 key the same account.
    const auto fromText = workbook::accountKeyFromCell(CellValue::text(QStringLiteral("1001")));
    const auto fromNumber = workbook::accountKeyFromCell(CellValue::number(1001));
    ASSERT_TRUE(fromText && fromNumber);
    EXPECT_EQ(*fromText, *fromNumber);
    EXPECT_EQ(qHash(*fromText), qHash(*fromNumber));

    // A code cell that gives no key is an error value, not a key of odd length.
    for (const CellValue& cell :
         {CellValue::number(101), CellValue(), CellValue::text(QStringLiteral("abc"))}) {
        EXPECT_FALSE(workbook::accountKeyFromCell(cell)) << cell.asText().toStdString();
    }
}

TEST(AccountKey, ReadsBackItsTextForm) {
    EXPECT_EQ(AccountKey::fromText(u" 112201"), AccountKey(code(u"112201")));
    for (const char16_t* text : {u"1001", u"  1001", u" 101", u" 1001 ", u"", u" ", u" 0101"}) {
        EXPECT_FALSE(AccountKey::fromText(text)) << '"' << QString::fromUtf16(text).toStdString() << '"';
    }
}

}  // namespace
