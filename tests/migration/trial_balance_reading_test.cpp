#include "migration/trial_balance_reading.h"

#include <gtest/gtest.h>

#include "import_fixture.h"
#include "migration/import_messages.h"

namespace migration {
namespace {

using testing::dec;
using testing::E;
using testing::N;
using testing::T;
using testing::table;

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
    EXPECT_EQ(reading.accounts[0].name, QStringLiteral("库存现金"));
    EXPECT_EQ(reading.accounts[0].openingDebit, dec("500"));
    EXPECT_EQ(reading.accounts[1].openingDebit, dec("1234.56"));
    EXPECT_FALSE(reading.accounts[1].openingCredit);
    EXPECT_EQ(reading.accounts[2].code, QStringLiteral("100201"));
    EXPECT_EQ(reading.accounts[2].level, 2);
    EXPECT_FALSE(reading.accounts[2].openingCredit);
    EXPECT_EQ(reading.accounts[3].openingCredit, dec("1734.56"));
    EXPECT_EQ(reading.accounts[3].accountClass,
              (AccountClass{QStringLiteral("权益类"), QStringLiteral("贷")}));
}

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
    EXPECT_EQ(reading.headerMessages,
              (QStringList{noOpeningDebitColumnMessage(), noOpeningCreditColumnMessage()}));
    ASSERT_EQ(reading.accounts.size(), 1u);
    EXPECT_FALSE(reading.accounts[0].openingDebit);
}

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
    EXPECT_FALSE(reading.accounts[2].openingDebit || reading.accounts[2].openingCredit);
    EXPECT_FALSE(reading.accounts[3].openingDebit || reading.accounts[3].openingCredit);
    ASSERT_EQ(reading.problems.size(), 2u);
    EXPECT_EQ(reading.problems[0].row, 5);
    EXPECT_EQ(reading.problems[0].column, 3);
    EXPECT_EQ(reading.problems[1].row, 6);
    EXPECT_EQ(reading.problems[1].column, 4);
}

TEST(TrialBalanceReading, NoCodeColumnStopsAndAMissingNameGoesOn) {
    AccountClassifier classifier;
    const TrialBalanceReading noCode =
        readTrialBalance(table({{T(u"编码"), T(u"科目名称")}, {T(u"1001")}}), classifier);
    EXPECT_TRUE(noCode.stopped);
    EXPECT_EQ(noCode.headerMessages, QStringList{noCodeColumnMessage()});

    const TrialBalanceReading noName = readTrialBalance(
        table({{T(u"科目编码"), T(u"期初借方"), T(u"期初贷方")}, {T(u"1001"), N(5)}}), classifier);
    EXPECT_FALSE(noName.stopped);
    EXPECT_EQ(noName.headerMessages, QStringList{noNameColumnMessage()});
    ASSERT_EQ(noName.accounts.size(), 1u);
    EXPECT_TRUE(noName.accounts[0].name.isEmpty());
}

TEST(TrialBalanceReading, FullNamesOnFivePairsGiveTheSeparatorAndOwnNames) {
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
        spreadsheet::CellBlock block(static_cast<int>(rows.size()) + 1, 4);
        block.at(1, 1) = T(u"科目编码");
        block.at(1, 2) = T(u"科目名称");
        block.at(1, 3) = T(u"期初借方");
        block.at(1, 4) = T(u"期初贷方");
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                block.at(static_cast<int>(r) + 2, c + 1) = rows[r][static_cast<std::size_t>(c)];
        return block;
    };
    AccountClassifier classifier;
    const TrialBalanceReading five = readTrialBalance(withPairs(5), classifier);
    EXPECT_EQ(five.nameSeparator, QStringLiteral("-"));
    EXPECT_EQ(five.accounts[1].name, QStringLiteral("甲"));
    EXPECT_EQ(five.accounts[1].fullName, QStringLiteral("银行存款-甲"));
    EXPECT_TRUE(readTrialBalance(withPairs(4), classifier).nameSeparator.isEmpty());

    spreadsheet::CellBlock unnamedParents = withPairs(5);
    for (int row = 2; row <= unnamedParents.rows(); row += 2)
        unnamedParents.at(row, 2) = spreadsheet::CellValue();
    EXPECT_TRUE(readTrialBalance(unnamedParents, classifier).nameSeparator.isEmpty());
}

TEST(AccountClassification, FirstDigitKeywordsAndTheStandardsChart) {
    struct Case {
        const char* code;
        int level;
        const char16_t* name;
        const char16_t* category;
        const char16_t* direction;
    };
    const Case cases[] = {
        {"1602", 1, u"累计折旧", u"资产类", u"贷"},   {"1231", 1, u"坏账准备", u"资产类", u"贷"},
        {"1001", 1, u"库存现金", u"资产类", u"借"},   {"2211", 1, u"应付职工薪酬", u"负债类", u"贷"},
        {"3001", 1, u"随便", u"权益类", u"贷"},       {"4103", 1, u"本年利润", u"权益类", u"贷"},
        {"5001", 1, u"生产成本", u"成本类", u"借"},   {"6111", 1, u"投资收益", u"损益类", u"贷"},
        {"4403", 1, u"机械作业", u"损益类", u"借"},   {"6603", 1, u"财务费用", u"损益类", u"借"},
        {"660301", 2, u"利息收入", u"损益类", u"贷"}, {"660302", 2, u"手续费", u"损益类", u"借"},
    };
    AccountClassifier classifier;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(classifier.classify(QString::fromLatin1(c.code), c.level, QString::fromUtf16(c.name)),
                  (AccountClass{QString::fromUtf16(c.category), QString::fromUtf16(c.direction)}));
    }

    AccountClassifier orphan;
    EXPECT_EQ(orphan.classify(QStringLiteral("510101"), 2, QStringLiteral("材料")), AccountClass{});

    // Under the small-enterprise chart 4001 is production cost, whatever its name says.
    AccountClassifier small(
        StandardChart{{QStringLiteral("4001"), {QStringLiteral("成本类"), QStringLiteral("借")}}});
    EXPECT_EQ(small.classify(QStringLiteral("4001"), 1, QStringLiteral("生产费用")),
              (AccountClass{QStringLiteral("成本类"), QStringLiteral("借")}));
    EXPECT_EQ(small.classify(QStringLiteral("400101"), 2, QStringLiteral("直接材料")),
              (AccountClass{QStringLiteral("成本类"), QStringLiteral("借")}));
}

}  // namespace
}  // namespace migration
