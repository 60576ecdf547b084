/*
 * Checks how an exported trial balance becomes a list of accounts, and how each account gets its
 * class and its normal side. readTrialBalance finds the header row and columns, reads the opening
 * amounts and passes the accounts through an AccountClassifier supplied by the caller. The
 * classifier remembers first-level accounts, so a parent has to be classified before its
 * sub-accounts. Header faults are told in headerMessages, and faults in single cells in problems
 * with their row and column. The last tests call the classifier directly, without and with a chart
 * of standard accounts.
 */
#include "migration/trial_balance_reading.h"

#include <gtest/gtest.h>

#include <span>

#include "import_fixture.h"
#include "migration/import_messages.h"

namespace migration {
namespace {

using testing::dec;
using testing::E;
using testing::N;
using testing::T;
using testing::table;

// The header is found in row 3, below two title rows. Both column 1 and column 5 have a code
// header, but only column 5 is filled. The total row at the end gives no account, so five data
// rows yield four accounts.
TEST(TrialBalanceReading, OneRowHeaderWithTitleRowsAboveAndDottedCodes) {
    const auto source = table({
        {T(u"科目余额表")},
        {T(u"2024年1月"), E, E, E},
        {T(u"科目代码"), T(u"科目名称"), T(u"期初借方"), T(u"期初贷方"), T(u"科目编码")},
        {E, T(u" 库存现金 "), N(500), E, T(u"1001")},
        {E, T(u"银行存款"), T(u"1,234.56"), T(u"-"), T(u"1002")},
        {E, T(u"工商银行"), T(u"1,234.56"), T(u"0.00"), T(u"1002.01")},
        {E, T(u"实收资本"), E, N(1734.56), T(u"3001")},
        {E, T(u"合计"), N(1734.56), N(1734.56), T(u"合计")},
    });
    AccountClassifier classifier;
    const TrialBalanceReading reading = readTrialBalance(source, classifier);
    EXPECT_TRUE(reading.headerMessages.isEmpty());
    EXPECT_EQ(reading.columns.headerRow, 3);
    EXPECT_EQ(reading.columns.code, 5);  // the rightmost code header
    ASSERT_EQ(reading.accounts.size(), 4u);
    // Blanks around the name are trimmed.
    EXPECT_EQ(reading.accounts[0].name, QStringLiteral("库存现金"));
    EXPECT_EQ(reading.accounts[0].openingDebit, dec("500"));
    EXPECT_EQ(reading.accounts[1].openingDebit, dec("1234.56"));
    // A lone dash means no amount, and "0.00" in the next account is treated the same way: the
    // side stays unset.
    EXPECT_FALSE(reading.accounts[1].openingCredit);
    // The dotted code 1002.01 loses its dot, and the account counts as second level below 1002.
    EXPECT_EQ(reading.accounts[2].code, QStringLiteral("100201"));
    EXPECT_EQ(reading.accounts[2].level, 2);
    EXPECT_FALSE(reading.accounts[2].openingCredit);
    EXPECT_EQ(reading.accounts[3].openingCredit, dec("1734.56"));
    // No chart was given, so the class of 3001 comes from the built-in rules: equity, credit side.
    EXPECT_EQ(reading.accounts[3].accountClass,
              (AccountClass{QStringLiteral("权益类"), QStringLiteral("贷")}));
}

// The debit and credit labels appear twice in row 2, so only the heading above tells the pairs
// apart. The opening heading is in column 3 with a blank beside it and covers columns 3 and 4; the
// 7s under the closing heading must not be picked up.
TEST(TrialBalanceReading, TwoRowHeaderFindsTheOpeningPairUnderItsHeading) {
    const auto source = table({
        {T(u"科目编码"), T(u"科目名称"), T(u"期初余额"), E, T(u"期末余额"), E},
        {E, E, T(u"借方"), T(u"贷方"), T(u"借方"), T(u"贷方")},
        {T(u"1001"), T(u"库存现金"), N(100), E, N(7), E},
        {T(u"2001"), T(u"短期借款"), E, N(100), E, N(7)},
    });
    AccountClassifier classifier;
    const TrialBalanceReading reading = readTrialBalance(source, classifier);
    EXPECT_EQ(reading.columns.openingDebit, 3);
    EXPECT_EQ(reading.columns.openingCredit, 4);
    ASSERT_EQ(reading.accounts.size(), 2u);
    EXPECT_EQ(reading.accounts[0].openingDebit, dec("100"));
    EXPECT_EQ(reading.accounts[1].openingCredit, dec("100"));
}

TEST(TrialBalanceReading, ClosingHeadingAloneLeavesBothOpeningsUnrecognised) {
    const auto source = table({
        {T(u"科目编码"), T(u"科目名称"), T(u"期末余额"), E},
        {E, E, T(u"借方"), T(u"贷方")},
        {T(u"1001"), T(u"库存现金"), N(7), E},
    });
    AccountClassifier classifier;
    const TrialBalanceReading reading = readTrialBalance(source, classifier);
    // One message for each missing side, debit first. The accounts are still read, and the closing
    // 7 is not taken for an opening balance.
    EXPECT_EQ(reading.headerMessages,
              (QStringList{noOpeningDebitColumnMessage(), noOpeningCreditColumnMessage()}));
    ASSERT_EQ(reading.accounts.size(), 1u);
    EXPECT_FALSE(reading.accounts[0].openingDebit);
}

// Every row stays an account here, even one with a problem, whereas the journal reading drops such
// a line.
TEST(TrialBalanceReading, DirectionLayoutPutsTheAmountOnItsSideAndReportsUnknownSides) {
    const auto source = table({
        {T(u"科目编码"), T(u"科目名称"), T(u"方向"), T(u"期初余额"), T(u"方向")},
        {T(u"1001"), T(u"库存现金"), T(u" 借 "), N(500)},
        {T(u"2001"), T(u"短期借款"), T(u"贷方"), T(u"300")},
        {T(u"2202"), T(u"应付账款"), T(u"平"), N(0)},
        {T(u"2203"), T(u"预收账款"), T(u"X"), N(9)},
        {T(u"2204"), T(u"其他"), T(u"借"), T(u"九")},
    });
    AccountClassifier classifier;
    const TrialBalanceReading reading = readTrialBalance(source, classifier);
    EXPECT_EQ(reading.columns.direction, 3);  // the leftmost direction header
    ASSERT_EQ(reading.accounts.size(), 5u);
    EXPECT_EQ(reading.accounts[0].openingDebit, dec("500"));
    EXPECT_EQ(reading.accounts[1].openingCredit, dec("300"));
    // "平" with a zero balance sets neither side and is no problem; the unknown side "X" sets
    // neither side too, but is reported.
    EXPECT_FALSE(reading.accounts[2].openingDebit || reading.accounts[2].openingCredit);
    EXPECT_FALSE(reading.accounts[3].openingDebit || reading.accounts[3].openingCredit);
    ASSERT_EQ(reading.problems.size(), 2u);
    // The place given is the faulty cell: the direction "X" in row 5, column 3, then the amount
    // "九" in row 6, column 4.
    EXPECT_EQ(reading.problems[0].row, 5);
    EXPECT_EQ(reading.problems[0].column, 3);
    EXPECT_EQ(reading.problems[1].row, 6);
    EXPECT_EQ(reading.problems[1].column, 4);
}

TEST(TrialBalanceReading, NoCodeColumnStopsAndAMissingNameGoesOn) {
    AccountClassifier classifier;
    // "编码" alone does not pass as a code header, and without codes there is nothing to tell
    // accounts by, so the reading stops.
    const TrialBalanceReading noCode =
        readTrialBalance(table({{T(u"编码"), T(u"科目名称")}, {T(u"1001")}}), classifier);
    EXPECT_TRUE(noCode.stopped);
    EXPECT_EQ(noCode.headerMessages, QStringList{noCodeColumnMessage()});

    const TrialBalanceReading noName = readTrialBalance(
        table({{T(u"科目编码"), T(u"期初借方"), T(u"期初贷方")}, {T(u"1001"), N(5)}}), classifier);
    EXPECT_FALSE(noName.stopped);
    // A missing name column is only reported: the account comes in with an empty name.
    EXPECT_EQ(noName.headerMessages, QStringList{noNameColumnMessage()});
    ASSERT_EQ(noName.accounts.size(), 1u);
    EXPECT_TRUE(noName.accounts[0].name.isEmpty());
}

// A separator is accepted only when enough sub-accounts repeat their parent's name: five pairs are
// enough, four are not.
TEST(TrialBalanceReading, FullNamesOnFivePairsGiveTheSeparatorAndOwnNames) {
    // Each pair is a parent such as 1002 银行存款 followed by its sub-account 100201 银行存款-甲. The name
    // and code arrays hold five entries, so pairs must not exceed 5.
    const auto withPairs = [](int pairs) {
        std::vector<std::vector<spreadsheet::CellValue>> rows;
        const char16_t* parents[] = {u"银行存款", u"应收账款", u"预付账款", u"其他应收款", u"应付账款"};
        const char16_t* codes[] = {u"1002", u"1122", u"1123", u"1221", u"2202"};
        for (int i = 0; i < pairs; ++i) {
            rows.push_back({T(codes[i]), T(parents[i]), N(0), N(0)});
            rows.push_back(
                {spreadsheet::CellValue::text(QString::fromUtf16(codes[i]) + QStringLiteral("01")),
                 spreadsheet::CellValue::text(QString::fromUtf16(parents[i]) + QStringLiteral("-甲")), N(0),
                 N(0)});
        }
        // One row more than the data for the header: five pairs give ten accounts and a block of
        // eleven rows.
        spreadsheet::CellBlock block(static_cast<int>(rows.size()) + 1, 4);
        block.at(1, 1) = T(u"科目编码");
        block.at(1, 2) = T(u"科目名称");
        block.at(1, 3) = T(u"期初借方");
        block.at(1, 4) = T(u"期初贷方");
        // The vector counts from 0 and the block from 1, with row 1 taken by the header, hence r +
        // 2 and c + 1.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                block.at(static_cast<int>(r) + 2, c + 1) = rows[r][static_cast<std::size_t>(c)];
        return block;
    };
    AccountClassifier classifier;
    const TrialBalanceReading five = readTrialBalance(withPairs(5), classifier);
    EXPECT_EQ(five.nameSeparator, QStringLiteral("-"));
    // Index 1 is the first sub-account. Its own name is what follows the separator, while fullName
    // keeps the text as exported.
    EXPECT_EQ(five.accounts[1].name, QStringLiteral("甲"));
    EXPECT_EQ(five.accounts[1].fullName, QStringLiteral("银行存款-甲"));
    EXPECT_TRUE(readTrialBalance(withPairs(4), classifier).nameSeparator.isEmpty());

    spreadsheet::CellBlock unnamedParents = withPairs(5);
    // Parents are in the even rows 2 to 10. Without their names there is nothing to compare the
    // sub-accounts' names with, so no separator is found.
    for (int row = 2; row <= unnamedParents.rows(); row += 2)
        unnamedParents.at(row, 2) = spreadsheet::CellValue();
    EXPECT_TRUE(readTrialBalance(unnamedParents, classifier).nameSeparator.isEmpty());
}

// One account in source order and the class it is given.
struct ClassCase {
    const char* code;
    int level;
    const char16_t* name;
    const char16_t* category;
    const char16_t* direction;
};

// The classifier comes in by reference and keeps its state from case to case, so the cases have to
// be listed with parents before their sub-accounts.
void expectClasses(AccountClassifier& classifier, std::span<const ClassCase> cases) {
    for (const ClassCase& c : cases) {
        // Adds the account code to a failure, which would otherwise not show the case it came
        // from.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(classifier.classify(QString::fromLatin1(c.code), c.level, QString::fromUtf16(c.name)),
                  (AccountClass{QString::fromUtf16(c.category), QString::fromUtf16(c.direction)}));
    }
}

// The first digit gives the usual class, and words in the name can override it: 1602 累计折旧 is an
// asset on the credit side. A sub-account follows its parent unless its name says otherwise, so
// under 6603 the 利息收入 account turns to credit while 手续费 stays on debit.
TEST(AccountClassification, FirstDigitAndKeywords) {
    const ClassCase cases[] = {
        {"1602", 1, u"累计折旧", u"资产类", u"贷"},   {"1231", 1, u"坏账准备", u"资产类", u"贷"},
        {"1001", 1, u"库存现金", u"资产类", u"借"},   {"2211", 1, u"应付职工薪酬", u"负债类", u"贷"},
        {"3001", 1, u"随便", u"权益类", u"贷"},       {"4103", 1, u"本年利润", u"权益类", u"贷"},
        {"5001", 1, u"生产成本", u"成本类", u"借"},   {"6111", 1, u"投资收益", u"损益类", u"贷"},
        {"4403", 1, u"机械作业", u"损益类", u"借"},   {"6603", 1, u"财务费用", u"损益类", u"借"},
        {"660301", 2, u"利息收入", u"损益类", u"贷"}, {"660302", 2, u"手续费", u"损益类", u"借"},
    };
    AccountClassifier classifier;
    expectClasses(classifier, cases);

    // A fresh classifier, because it must not have seen 5101. Without that parent, 510101 gets an
    // empty class.
    AccountClassifier orphan;
    EXPECT_EQ(orphan.classify(QStringLiteral("510101"), 2, QStringLiteral("材料")), AccountClass{});
}

// Another program numbers by its own standard: the account set's chart decides only for its own accounts,
// known by code and name, and every other account follows the digit and keyword rules.
TEST(AccountClassification, TheChartDecidesOnlyForItsOwnAccounts) {
    const auto account = [](const char16_t* name, const char16_t* category, const char16_t* direction) {
        return StandardAccount{QString::fromUtf16(name),
                               {QString::fromUtf16(category), QString::fromUtf16(direction)}};
    };
    // First-level accounts as the small-enterprise, non-profit and government charts hold them.
    const StandardChart chart{
        {QStringLiteral("4001"), account(u"生产成本", u"成本类", u"借")},
        {QStringLiteral("5001"), account(u"主营业务收入", u"损益类", u"贷")},
        {QStringLiteral("4102"), account(u"限定性捐赠收入", u"损益类（限定性）", u"贷")},
        {QStringLiteral("4201"), account(u"财政拨款收入", u"收入类", u"贷")},
        {QStringLiteral("3101"), account(u"非限定性净资产", u"净资产类", u"贷")},
        {QStringLiteral("3102"), account(u"限定性净资产", u"净资产类", u"贷")},
        {QStringLiteral("2206"), account(u"应交税金", u"负债类（税）", u"贷")},
    };
    // Order matters: 400101 follows the class just given to 4001. The chart calls 4001 生产成本 while
    // the source calls it 实收资本, so the names disagree and the digit rule makes it equity. The
    // chart's 3102 is not used for 310201 because no first-level name came in to confirm it.
    const ClassCase cases[] = {
        // Numbered under another standard: the code is the chart's, the account is not.
        {"4001", 1, u"实收资本", u"权益类", u"贷"},
        {"400101", 2, u"甲股东", u"权益类", u"贷"},
        {"5001", 1, u"生产成本", u"成本类", u"借"},
        {"500101", 2, u"直接材料", u"成本类", u"借"},
        // The chart's own accounts, blanks aside, and their sub-accounts.
        {"4102", 1, u"限定性捐赠收入 ", u"损益类（限定性）", u"贷"},
        {"410201", 2, u"利息收入", u"损益类（限定性）", u"贷"},
        {"4201", 1, u"财政拨款收入", u"收入类", u"贷"},
        {"420101", 2, u"基本支出", u"收入类", u"贷"},
        {"3101", 1, u"非限定性净资产", u"净资产类", u"贷"},
        {"310101", 2, u"本年", u"净资产类", u"贷"},
        // A name older charts give the same account.
        {"2206", 1, u"应交税费", u"负债类（税）", u"贷"},
        // A sub-account whose first-level account the source lacks.
        {"310201", 2, u"限定性", u"权益类", u"贷"},
    };
    AccountClassifier classifier(chart);
    expectClasses(classifier, cases);
    // A shorter form of the name and blanks inside it still match, but an empty name does not.
    EXPECT_TRUE(namesSameAccount(QStringLiteral("库存现金"), QStringLiteral("现 金")));
    EXPECT_FALSE(namesSameAccount(QStringLiteral("库存现金"), QStringLiteral("银行存款")));
    EXPECT_FALSE(namesSameAccount(QStringLiteral("库存现金"), QString()));
}

}  // namespace
}  // namespace migration
