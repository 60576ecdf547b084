// Voucher lines, running balances and the month and year totals of one account.
#include "ledger_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Three accounts for three kinds of opening: 1002 opens at 1000 on the debit side, 2202 is a
// credit account whose figures net to -800, and 6001 has none, so its ledgers begin directly with
// a voucher line. A changed figure here shifts the expected balances of the tests that use this
// chart.
const std::vector<ChartRow> kBankChart = {
    {.code = 1002, .name = "银行存款", .p = 1000},
    {.code = 2202, .name = "应付账款", .direction = "贷", .p = 1000, .q = 200},
    {.code = 6001, .name = "主营业务收入", .direction = "贷"},
};

// The opening 1000 plus 200 gives 1200; the credit of 1200 brings the balance to 0, which shows as
// 平 in place of a side; 50 more gives 借 50. February's month row sums February alone (50 and
// 1200), while its year row adds January's 200 to reach 250. Total rows repeat the balance of the
// last line before them.
TEST(LedgerPass, WorkedExampleClosesEachMonthWithItsTotals) {
    const Book book(kBankChart, {
                                    {.date = "2024-01-05", .code = 1002, .debit = 200},
                                    {.date = "2024-02-10", .code = 1002, .credit = 1200},
                                    {.date = "2024-02-20", .code = 1002, .debit = 50},
                                });
    const LedgerResult result = ledger(book, request(book, "1002"));
    EXPECT_THAT(describe(result.rows), ElementsAre("2024-01 1 期初 - - 借 1000",    //
                                                   "2024-01 5 凭证 200 - 借 1200",  //
                                                   "2024-01 - 月计 200 0 借 1200",  //
                                                   "2024-01 - 年计 200 0 借 1200",  //
                                                   "2024-02 10 凭证 - 1200 平 0",   //
                                                   "2024-02 20 凭证 50 - 借 50",    //
                                                   "2024-02 - 月计 50 1200 借 50",  //
                                                   "2024-02 - 年计 250 1200 借 50"));
    // The opening row comes first, so index 1 is the first voucher line. Voucher lines start in
    // row 3 of their sheet and the ledger row keeps that number; the error checks further down
    // count from the same row.
    EXPECT_EQ(result.rows[1].voucherRow, 3);
    EXPECT_EQ(result.rows[1].voucherNumber, spreadsheet::CellValue::text(QStringLiteral("记-1")));
    // The described rows leave the summary out, so it is compared here: the opening row carries
    // the fixed opening text, a voucher line the summary of its voucher.
    EXPECT_EQ(summaryCell(result.rows[0]), spreadsheet::CellValue::text(OpeningRowText.toString()));
    EXPECT_EQ(summaryCell(result.rows[1]), spreadsheet::CellValue::text(QStringLiteral("摘要")));
}

// One book and the complete list of rows it must give for account 6001. The name becomes part of
// the test's name, where GoogleTest accepts only letters, digits and underscores, and it must
// differ from the other cases.
struct PeriodCase {
    const char* name;
    std::vector<VoucherLine> lines;
    std::vector<std::string> rows;
};

class LedgerPeriods : public ::testing::TestWithParam<PeriodCase> {};

// 6001 has no opening in the chart, so the rows come from the lines alone and an empty list is a
// valid result.
TEST_P(LedgerPeriods, TotalsFollowTheMonthsThatHaveLines) {
    const Book book(kBankChart, GetParam().lines);
    EXPECT_EQ(describe(ledger(book, request(book, "6001")).rows), GetParam().rows);
}

// February has no lines and so no totals, while March's year row sums 120 + 30 = 150. Across the
// new year the balance carries on, 500 - 100 = 400, but the year sums restart. Code 60010 counts
// under 6001 because it begins with it; 600 does not; the text "6001" counts like the number. In
// the rounding case 0.125 becomes 0.12, and 0.12 + 0.25 gives 0.37; rounding only at the end would
// turn 0.375 into 0.38. The total columns keep 0.375.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedgerPeriods,
    ::testing::Values(
        PeriodCase{
            "JanuaryAndMarchOnly",
            {{.date = "2024-01-03", .code = 6001, .credit = 100},
             {.date = "2024-01-20", .code = 6001, .credit = 20},
             {.date = "2024-03-02", .code = 6001, .credit = 30}},
            {"2024-01 3 凭证 - 100 贷 100", "2024-01 20 凭证 - 20 贷 120", "2024-01 - 月计 0 120 贷 120",
             "2024-01 - 年计 0 120 贷 120", "2024-03 2 凭证 - 30 贷 150", "2024-03 - 月计 0 30 贷 150",
             "2024-03 - 年计 0 150 贷 150"}},
        PeriodCase{
            "DecemberToJanuaryRestartsTheYearSums",
            {{.date = "2023-12-30", .code = 6001, .credit = 500},
             {.date = "2024-01-04", .code = 6001, .debit = 100}},
            {"2023-12 30 凭证 - 500 贷 500", "2023-12 - 月计 0 500 贷 500", "2023-12 - 年计 0 500 贷 500",
             "2024-01 4 凭证 100 - 贷 400", "2024-01 - 月计 100 0 贷 400", "2024-01 - 年计 100 0 贷 400"}},
        PeriodCase{"OtherAccountsAndShorterCodesAreLeftOut",
                   {{.date = "2024-01-03", .code = 6001, .credit = 10},
                    {.date = "2024-01-04", .code = 600, .credit = 99},
                    {.date = "2024-01-05", .code = 60010, .credit = 5},  // no code, but it begins with 6001
                    {.date = "2024-01-06", .code = "6001", .credit = 1},
                    {.date = "2024-01-07", .code = 1002, .credit = 99}},
                   {"2024-01 3 凭证 - 10 贷 10", "2024-01 5 凭证 - 5 贷 15", "2024-01 6 凭证 - 1 贷 16",
                    "2024-01 - 月计 0 16 贷 16", "2024-01 - 年计 0 16 贷 16"}},
        PeriodCase{"BalanceBackToZeroShowsLevelAndNegativeKeepsTheDirection",
                   {{.date = "2024-01-03", .code = 6001, .credit = 10},
                    {.date = "2024-01-04", .code = 6001, .debit = 10},
                    {.date = "2024-01-05", .code = 6001, .debit = 4}},
                   {"2024-01 3 凭证 - 10 贷 10", "2024-01 4 凭证 10 - 平 0", "2024-01 5 凭证 4 - 贷 -4",
                    "2024-01 - 月计 14 10 贷 -4", "2024-01 - 年计 14 10 贷 -4"}},
        PeriodCase{"RunningBalanceRoundsHalfToEvenAfterEachLine",
                   {{.date = "2024-01-03", .code = 6001, .credit = 0.125},
                    {.date = "2024-01-04", .code = 6001, .credit = 0.25}},
                   {"2024-01 3 凭证 - 0.125 贷 0.12", "2024-01 4 凭证 - 0.25 贷 0.37",
                    "2024-01 - 月计 0 0.375 贷 0.37", "2024-01 - 年计 0 0.375 贷 0.37"}},
        PeriodCase{"NoLinesNoRows", {{.date = "2024-01-03", .code = 1002, .debit = 1}}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(LedgerPass, OpeningRows) {
    // The January line belongs to another account and only sets the book's first voucher month.
    // The opening of 1002 is dated there, on day 1, although its own first line falls in March.
    const Book book(kBankChart, {{.date = "2024-01-05", .code = 1122, .debit = 1},
                                 {.date = "2024-03-05", .code = 1002, .debit = 1}});
    // The first line in a later month than the book's first voucher does not close the opening's month.
    EXPECT_THAT(describe(ledger(book, request(book, "1002")).rows),
                ElementsAre("2024-01 1 期初 - - 借 1000", "2024-03 5 凭证 1 - 借 1001",
                            "2024-03 - 月计 1 0 借 1001", "2024-03 - 年计 1 0 借 1001"));
    // A credit account nets Q - P; an opening without lines stands alone.
    EXPECT_THAT(describe(ledger(book, request(book, "2202")).rows),
                ElementsAre("2024-01 1 期初 - - 贷 -800"));
}

// Quantities and foreign amounts are netted on the account's own side, as the amount is. The unit
// price or rate of the opening is then the net amount divided by the net quantity or foreign
// amount, and "-" stands where that divisor is 0.
TEST(LedgerPass, QuantityAndForeignOpeningsAreNettedAndShownOnTheirOwn) {
    const std::vector<ChartRow> chart = {
        {.code = 1122, .name = "应收账款", .p = 700, .r = 120, .s = 20},
        {.code = 2241, .name = "其他应付款", .direction = "贷", .p = 100, .t = 0, .u = 2},
        {.code = 1406, .name = "发出商品", .p = 100, .q = 100, .t = 5, .unit = "件"},
        {.code = 2202, .name = "应付账款", .direction = "贷", .p = 40, .q = 40},
    };
    // No ledger asked for below covers 9999. The line gives the book a first voucher month,
    // 2024-01, in which the openings are dated.
    const Book book(chart, {{.date = "2024-01-05", .code = 9999, .debit = 1}});

    // Amounts that cancel still open, on the account's own side at 0, in every format.
    for (const LedgerFormat format :
         {LedgerFormat::ThreeColumn, LedgerFormat::QuantityAmount, LedgerFormat::ForeignCurrency}) {
        // The same two checks run once for each format, so a failure has to say which format it
        // belongs to.
        SCOPED_TRACE(static_cast<int>(format));
        // The row says 借 with 0 and not 平, unlike a voucher line that brings the balance back to
        // 0, as in the worked example above.
        EXPECT_THAT(describe(ledger(book, request(book, "1406", format)).rows),
                    ElementsAre("2024-01 1 期初 - - 借 0"));
        EXPECT_THAT(describe(ledger(book, request(book, "2202", format)).rows),
                    ElementsAre("2024-01 1 期初 - - 贷 0"));
    }
    // An amount of 0 over a quantity of 5 gives a price of 0, which is a price and differs from
    // "-". The foreign balance of 0 gives no rate.
    EXPECT_EQ(describeQuantities(ledger(book, request(book, "1406", LedgerFormat::QuantityAmount)).rows[0]),
              "q:-/- p:-/- qb:5 pb:0 f:-/- fb:0 r:-/-/-");

    // The foreign balance is 120 - 20 = 100 and its rate 700 / 100 = 7. The debit and credit rates
    // stay "-" because an opening row moves nothing on either side.
    const LedgerResult foreign = ledger(book, request(book, "1122", LedgerFormat::ForeignCurrency));
    EXPECT_EQ(describeQuantities(foreign.rows[0]), "q:-/- p:-/- qb:0 pb:- f:-/- fb:100 r:-/-/7");

    // This credit account opens at -100 with a quantity of 2 - 0 = 2, so its unit price is
    // negative as well: -100 / 2 = -50.
    const LedgerResult credit = ledger(book, request(book, "2241", LedgerFormat::QuantityAmount));
    EXPECT_EQ(describe(credit.rows[0]), "2024-01 1 期初 - - 贷 -100");
    EXPECT_EQ(describeQuantities(credit.rows[0]), "q:-/- p:-/- qb:2 pb:-50 f:-/- fb:0 r:-/-/-");
}

// A chart made outside the program may open an account with a quantity or a foreign amount only. That
// opening shows in every format and carries through every line and into a later start year.
const std::vector<ChartRow> kFiguresOnlyChart = {
    {.code = 1002, .name = "银行存款"},
    {.code = 100202, .name = "美元账户", .r = 4008.11, .currency = "美元"},
    {.code = 1403, .name = "原材料", .t = 53.381, .unit = "千克"},
};
// The first line, in March 2023, dates the openings of both accounts. 1403 stands at 3000 - 270 =
// 2730 after 2023, which is the amount a ledger starting in 2024 has to open with.
const std::vector<VoucherLine> kFiguresOnlyLines = {
    {.date = "2023-03-10", .code = 1403, .debit = 3000, .quantityDebit = 300},
    {.date = "2023-09-10", .code = 1403, .credit = 270, .quantityCredit = 27},
    {.date = "2024-01-15", .code = 100202, .debit = 7100, .foreignDebit = 1000},
    {.date = "2024-02-01", .code = 1403, .debit = 500, .quantityDebit = 50},
};

// "describe" and the quantity balance with its unit price.
std::vector<std::string> withQuantityBalance(const std::vector<LedgerRow>& rows) {
    std::vector<std::string> described;
    for (const LedgerRow& row : rows) {
        // The quantities are dereferenced without a check, so the rows passed in must come from a
        // ledger in the quantity format.
        described.push_back(describe(row) + " qb:" + row.quantities->quantityBalance.toString() +
                            " pb:" + text(balanceUnitPrice(row)));
    }
    return described;
}

TEST(LedgerPass, QuantityOnlyOpeningOpensEveryFormatAndEveryStartYear) {
    const Book book(kFiguresOnlyChart, kFiguresOnlyLines);
    // The opening row stands at 0 because the chart gives 1403 no amount. The lines then run 3000,
    // 3000 - 270 = 2730 and 2730 + 500 = 3230. The year sums start again with 500 in 2024, while
    // the balance goes on from 2023.
    const std::vector<std::string> amounts = {
        "2023-03 1 期初 - - 借 0",         "2023-03 10 凭证 3000 - 借 3000", "2023-03 - 月计 3000 0 借 3000",
        "2023-03 - 年计 3000 0 借 3000",   "2023-09 10 凭证 - 270 借 2730",  "2023-09 - 月计 0 270 借 2730",
        "2023-09 - 年计 3000 270 借 2730", "2024-02 1 凭证 500 - 借 3230",   "2024-02 - 月计 500 0 借 3230",
        "2024-02 - 年计 500 0 借 3230"};
    // The default and the foreign format must give identical rows: whether the account opens
    // depends on its figures, not on the columns a format shows.
    EXPECT_EQ(describe(ledger(book, request(book, "1403")).rows), amounts);
    EXPECT_EQ(describe(ledger(book, request(book, "1403", LedgerFormat::ForeignCurrency)).rows), amounts);

    // 53.381 + 300 = 353.381; - 27 = 326.381; + 50 = 376.381.
    const LedgerResult quantity = ledger(book, request(book, "1403", LedgerFormat::QuantityAmount));
    // The unit price is the amount balance over the quantity balance, to 12 places: 0 / 53.381 =
    // 0, 3000 / 353.381 = 8.489420766821, 2730 / 326.381 = 8.364457489866. Total rows repeat the
    // quantity balance and price of the line above them.
    EXPECT_THAT(withQuantityBalance(quantity.rows),
                ElementsAre("2023-03 1 期初 - - 借 0 qb:53.381 pb:0",
                            "2023-03 10 凭证 3000 - 借 3000 qb:353.381 pb:8.489420766821",
                            "2023-03 - 月计 3000 0 借 3000 qb:353.381 pb:8.489420766821",
                            "2023-03 - 年计 3000 0 借 3000 qb:353.381 pb:8.489420766821",
                            "2023-09 10 凭证 - 270 借 2730 qb:326.381 pb:8.364457489866",
                            "2023-09 - 月计 0 270 借 2730 qb:326.381 pb:8.364457489866",
                            "2023-09 - 年计 3000 270 借 2730 qb:326.381 pb:8.364457489866",
                            "2024-02 1 凭证 500 - 借 3230 qb:376.381 pb:8.581729683486",
                            "2024-02 - 月计 500 0 借 3230 qb:376.381 pb:8.581729683486",
                            "2024-02 - 年计 500 0 借 3230 qb:376.381 pb:8.581729683486"));

    for (const LedgerVariant& variant : {LedgerVariant::booksTab(), LedgerVariant::earlierBuilder()}) {
        LedgerRequest later = request(book, "1403", LedgerFormat::QuantityAmount);
        // The lines of 2023 drop out of the rows but not out of the balance: 2730 in amount and
        // 53.381 + 300 - 27 = 326.381 in quantity are brought forward under both variants.
        later.years = {2024, 2024};
        later.variant = variant;
        const std::vector<std::string> rows = withQuantityBalance(ledger(book, later).rows);
        // Opening, one voucher line, month total and year total. The assertion ends the test on a
        // wrong size, before the rows are indexed.
        ASSERT_EQ(rows.size(), 4u);
        // The month is left out of the comparison because the earlier builder dates this opening
        // in January of the start year.
        EXPECT_THAT(rows[0], ::testing::EndsWith("1 期初 - - 借 2730 qb:326.381 pb:8.364457489866"));
        EXPECT_EQ(rows[1], "2024-02 1 凭证 500 - 借 3230 qb:376.381 pb:8.581729683486");
    }
}

TEST(LedgerPass, ForeignOnlyOpeningOpensEveryFormat) {
    const Book book(kFiguresOnlyChart, kFiguresOnlyLines);
    for (const LedgerFormat format :
         {LedgerFormat::ThreeColumn, LedgerFormat::QuantityAmount, LedgerFormat::ForeignCurrency}) {
        SCOPED_TRACE(static_cast<int>(format));
        // 2023-03 is the month of the book's first voucher, which belongs to 1403. This account
        // has no line before January 2024, so 2023 gets an opening but no totals.
        EXPECT_THAT(describe(ledger(book, request(book, "100202", format)).rows),
                    ElementsAre("2023-03 1 期初 - - 借 0", "2024-01 15 凭证 7100 - 借 7100",
                                "2024-01 - 月计 7100 0 借 7100", "2024-01 - 年计 7100 0 借 7100"));
    }
    // 4,008.11 + 1,000 = 5,008.11 dollars; 7,100 / 5,008.11 = 1.4177.
    const LedgerResult foreign = ledger(book, request(book, "100202", LedgerFormat::ForeignCurrency));
    // An amount of 0 over 4008.11 gives a balance rate of 0, whereas the quantity balance of 0
    // gives no unit price at all.
    EXPECT_EQ(describeQuantities(foreign.rows[0]), "q:-/- p:-/- qb:0 pb:- f:-/- fb:4008.11 r:-/-/0");
    // The line has its own rate, 7100 / 1000 = 7.1. The balance rate is much lower because the
    // opening's dollars came in without an amount.
    EXPECT_EQ(describeQuantities(foreign.rows[1]),
              "q:-/- p:-/- qb:0 pb:- f:1000/- fb:5008.11 r:7.1/-/1.4177");
}

// Formats 2 and 3 list every line: the general type shapes "明细账" only.
TEST(LedgerPass, GeneralTypeKeepsEveryLineOfTheQuantitySheetFormats) {
    const Book book(kFiguresOnlyChart, kFiguresOnlyLines);
    // Each account is paired with the format whose figures it has, and the general request is
    // compared with the detail ledger of the same pair.
    for (const auto& [account, format] : {std::pair{"1403", LedgerFormat::QuantityAmount},
                                          std::pair{"100202", LedgerFormat::ForeignCurrency}}) {
        SCOPED_TRACE(account);
        LedgerRequest general = request(book, account, format);
        general.type = LedgerType::General;
        const LedgerResult result = ledger(book, general);
        // The result reports the type that was built, not the one asked for, so a caller that
        // depends on the type has to read it from here.
        EXPECT_EQ(result.type, LedgerType::Detail);
        EXPECT_EQ(describe(result.rows), describe(ledger(book, request(book, account, format)).rows));
        EXPECT_THAT(result.headers.title.toStdString(), ::testing::EndsWith("  明细账"));
    }
    // In the default format the general type does take effect: of the ten detail rows of 1403 the
    // three voucher lines go, leaving the opening and three pairs of totals.
    LedgerRequest general = request(book, "1403");
    general.type = LedgerType::General;
    EXPECT_EQ(describe(ledger(book, general).rows).size(), 7u);
}

TEST(LedgerPass, QuantityLinesPricesAndTotals) {
    // The opening of 100 for 10 pieces gives a price of 10. The amount balance then runs 300, 270,
    // 275 and 274, and each is divided by the quantity balance after its line, as in 300 / 18 =
    // 16.666666666667.
    const std::vector<ChartRow> chart = {{.code = 1405, .name = "库存商品", .p = 100, .t = 10, .unit = "件"}};
    const Book book(chart,
                    {
                        // The price column wins over amount / quantity.
                        {.date = "2024-01-05", .code = 1405, .debit = 200, .quantityDebit = 8, .price = 24},
                        {.date = "2024-01-06", .code = 1405, .credit = 30, .quantityCredit = 3},
                        // A quantity of 0 gives no price; quantities keep 4 places.
                        {.date = "2024-01-07", .code = 1405, .debit = 5, .quantityDebit = 0},
                        {.date = "2024-01-08", .code = 1405, .credit = 1, .quantityCredit = 0.00005},
                    });
    const LedgerResult result = ledger(book, request(book, "1405", LedgerFormat::QuantityAmount));
    std::vector<std::string> quantities;
    for (const LedgerRow& row : result.rows)
        quantities.push_back(describeQuantities(row));
    // The first line shows its price cell, 24, not 200 / 8 = 25, but the totals divide sums: 205 /
    // 8 = 25.625 and 31 / 3.00005 = 10.333161113981. The quantity 0.00005 stays whole in its own
    // column and in the total, while the balance 14.99995 rounds to 15. A quantity of 0 shows as
    // 0, a missing one as "-".
    EXPECT_THAT(quantities,
                ElementsAre("q:-/- p:-/- qb:10 pb:10 f:-/- fb:0 r:-/-/-",
                            "q:8/- p:24/- qb:18 pb:16.666666666667 f:-/- fb:0 r:-/-/-",
                            "q:-/3 p:-/10 qb:15 pb:18 f:-/- fb:0 r:-/-/-",
                            "q:0/- p:-/- qb:15 pb:18.333333333333 f:-/- fb:0 r:-/-/-",
                            "q:-/0.00005 p:-/20000 qb:15 pb:18.266666666667 f:-/- fb:0 r:-/-/-",
                            "q:8/3.00005 p:25.625/10.333161113981 qb:15 pb:18.266666666667 f:0/0 fb:0 "
                            "r:-/-/-",
                            "q:8/3.00005 p:25.625/10.333161113981 qb:15 pb:18.266666666667 f:0/0 fb:0 "
                            "r:-/-/-"));
}

TEST(LedgerPass, ForeignCurrencyRatesRoundToFourPlaces) {
    const std::vector<ChartRow> chart = {{.code = 1002, .name = "美元户", .currency = "美元"}};
    const Book book(chart, {{.date = "2024-01-05", .code = 1002, .debit = 710.5, .foreignDebit = 100},
                            {.date = "2024-01-06", .code = 1002, .credit = 213.3, .foreignCredit = 30.01}});
    const LedgerResult result = ledger(book, request(book, "1002", LedgerFormat::ForeignCurrency));
    // The chart row names a currency but has no opening figures, so there is no opening row: two
    // voucher lines, then the month and year totals.
    ASSERT_EQ(result.rows.size(), 4u);
    EXPECT_EQ(describeQuantities(result.rows[0]), "q:-/- p:-/- qb:0 pb:- f:100/- fb:100 r:7.105/-/7.105");
    // The line's rate comes from its own amounts, 213.3 / 30.01 = 7.1076. The balance rate comes
    // from what is left, (710.5 - 213.3) / 69.99 = 7.1039.
    EXPECT_EQ(describeQuantities(result.rows[1]),
              "q:-/- p:-/- qb:0 pb:- f:-/30.01 fb:69.99 r:-/7.1076/7.1039");
    // A month with credits only has no debit rate.
    EXPECT_EQ(describeQuantities(result.rows[2]),
              "q:0/0 p:-/- qb:0 pb:- f:100/30.01 fb:69.99 r:7.105/7.1076/7.1039");
}

TEST(LedgerPass, TextAmountsCountWhenTheyHoldNumbersAndStopTheLedgerOtherwise) {
    // Text amounts may have blanks around them and thousands separators, so " 1,000.50 " counts as
    // 1000.5. A cell with just a blank counts as no amount: the line of the 7th still appears,
    // with "-" on both sides and an unchanged balance.
    const Book book(kBankChart, {
                                    {.date = "2024-01-05", .code = 1002, .debit = "200"},
                                    {.date = "2024-01-06", .code = 1002, .credit = " 1,000.50 "},
                                    {.date = "2024-01-07", .code = 1002, .debit = " "},
                                    {.date = "2024-01-08", .code = 6001, .credit = "abc"},  // not this ledger
                                });
    EXPECT_THAT(describe(ledger(book, request(book, "1002")).rows),
                ElementsAre("2024-01 1 期初 - - 借 1000", "2024-01 5 凭证 200 - 借 1200",
                            "2024-01 6 凭证 - 1000.5 借 199.5", "2024-01 7 凭证 - - 借 199.5",
                            "2024-01 - 月计 200 1000.5 借 199.5", "2024-01 - 年计 200 1000.5 借 199.5"));

    // The same book stops here because the ledger of 6001 has to read the text. That line is the
    // fourth, in row 6 of the voucher sheet, and column 7 is G, the local-currency credit.
    const workbook::DataError error = ledgerError(book, request(book, "6001"));
    EXPECT_EQ(error.sheet, QStringLiteral("凭证表"));
    EXPECT_EQ(error.row, 6);
    EXPECT_EQ(error.column, 7);
    EXPECT_EQ(
        error.message,
        QStringLiteral("提示：【凭证表】第 6 行 G 列（本币贷方）的“abc”不是数字，请改正后再生成明细账。"));
}

TEST(LedgerPass, CellsThatCannotBeReadNameTheirCell) {
    struct Case {
        VoucherLine line;
        int column;
    };
    // The requests name no format, so these cases also show that quantity cells are read outside
    // the quantity format. The price "x" is reached because its line has a quantity.
    const Case cases[] = {
        {{.date = "2024-01-05", .code = 1002, .quantityCredit = "三"}, 11},
        {{.date = "2024-01-05", .code = 1002, .debit = 5, .quantityDebit = 1, .price = "x"}, 12},
    };
    for (const Case& c : cases) {
        // A good line takes row 3, so the error has to name row 4 and cannot pass by always
        // pointing at the first voucher row.
        const Book book(kBankChart, {{.date = "2024-01-04", .code = 1002, .debit = 1}, c.line});
        const workbook::DataError error = ledgerError(book, request(book, "1002"));
        EXPECT_EQ(error.row, 4);
        EXPECT_EQ(error.column, c.column);
    }
    // A price column is read only where a quantity asks for it.
    const Book unused(kBankChart, {{.date = "2024-01-05", .code = 1002, .debit = 5, .price = "x"}});
    // Opening, voucher line and two totals: the ledger is complete in spite of the text in the
    // price cell.
    EXPECT_EQ(ledger(unused, request(unused, "1002")).rows.size(), 4u);

    // The book is built with a valid date and the cell is overwritten in the sheet data
    // afterwards, which is why this one is not const.
    Book badDate(kBankChart, {{.date = "2024-01-05", .code = 1002, .debit = 5}});
    badDate.vouchers.at(3, 1) = spreadsheet::CellValue::text(QStringLiteral("明天"));
    const workbook::DataError error = ledgerError(badDate, request(badDate, "1002"));
    EXPECT_EQ(error.column, 1);
    EXPECT_THAT(error.message.toStdString(), HasSubstr("的“明天”不是日期"));
}

// 6e16 + 5000 - 1210 showed as ...3792: a cell cannot hold every cent that far out, so such amounts and
// balances stop the ledger, as they stop the balances.
TEST(LedgerPass, AmountsAndBalancesBeyondExactCentsStopTheLedger) {
    // The first amount is too large by itself, so the error names its own cell: row 3, debit
    // column 6.
    const Book large(kBankChart, {{.date = "2024-01-05", .code = 1002, .debit = 6e16 + 5000},
                                  {.date = "2024-01-06", .code = 1002, .credit = 1210}});
    const workbook::DataError amount = ledgerError(large, request(large, "1002"));
    EXPECT_EQ(amount.row, 3);
    EXPECT_EQ(amount.column, 6);
    EXPECT_THAT(amount.message.toStdString(), HasSubstr("超出了能精确到分的范围"));

    // Each amount passes alone, but 1000 + 4e13 + 4e13 does not. The error therefore names the
    // line at which the running balance goes beyond the limit, row 4.
    const Book sum(kBankChart, {{.date = "2024-01-05", .code = 1002, .debit = 4e13},
                                {.date = "2024-01-06", .code = 1002, .debit = 4e13}});
    const workbook::DataError balance = ledgerError(sum, request(sum, "1002"));
    EXPECT_EQ(balance.row, 4);
    EXPECT_THAT(balance.message.toStdString(), HasSubstr("累加到【凭证表】第 4 行时金额超出了可计算的范围"));

    // Just below the limit every cent still shows.
    const Book within(kBankChart, {{.date = "2024-01-05", .code = 1002, .debit = 70368744176000.25}});
    // The balance is 1000 more than the amount and still lies under 2^46 = 70368744177664. From
    // that power on, neighbouring doubles are 1/64 apart, more than a cent.
    EXPECT_EQ(describe(ledger(within, request(within, "1002")).rows.back()),
              "2024-01 - 年计 70368744176000.25 0 借 70368744177000.25");
}

// An opening is shown and carried to the cent as the lines are; a quantity is no money and may be larger.
TEST(LedgerPass, OpeningsBeyondExactCentsStopTheLedger) {
    struct Case {
        ChartRow row;
        int column;
    };
    // The limit applies to the size of a figure whatever its sign, and to numbers held as text, so
    // "-8e13" stops the ledger as 8e13 does. A foreign amount is money too and is held to the same
    // limit.
    const Case cases[] = {
        {{.code = 1002, .name = "银行存款", .p = 8e13}, 16},
        {{.code = 1002, .name = "银行存款", .q = "-8e13"}, 17},
        {{.code = 1002, .name = "银行存款", .r = 8e13, .currency = "美元"}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The chart has this one account, so its row is the first data row of the chart sheet, row
        // 3.
        const Book book({c.row}, {{.date = "2024-01-05", .code = 1002, .debit = 1}});
        const workbook::DataError error = ledgerError(book, request(book, "1002"));
        EXPECT_EQ(error.sheet, QStringLiteral("科目设置表"));
        EXPECT_EQ(error.row, 3);
        EXPECT_EQ(error.column, c.column);
        EXPECT_THAT(error.message.toStdString(), HasSubstr("超出了能精确到分的范围"));
    }
    const Book quantity({{.code = 1002, .name = "银行存款", .t = 8e13, .unit = "吨"}},
                        {{.date = "2024-01-05", .code = 1002, .debit = 1}});
    EXPECT_FALSE(ledger(quantity, request(quantity, "1002")).rows.empty());
}

TEST(LedgerPass, EmptySummaryAndVoucherNumberAreOrdinaryLines) {
    // The first line has neither a summary nor a voucher number. The empty cells neither drop that
    // line nor end the reading: the next day's line follows, and both count in the month's 1 + 2 =
    // 3.
    const Book book(kBankChart,
                    {{.date = "2024-01-05", .code = 1002, .debit = 1, .summary = "", .number = Cell()},
                     {.date = "2024-01-06", .code = 1002, .debit = 2}});
    const LedgerResult result = ledger(book, request(book, "1002"));
    EXPECT_THAT(describe(result.rows), ElementsAre("2024-01 1 期初 - - 借 1000", "2024-01 5 凭证 1 - 借 1001",
                                                   "2024-01 6 凭证 2 - 借 1003", "2024-01 - 月计 3 0 借 1003",
                                                   "2024-01 - 年计 3 0 借 1003"));
}

TEST(LedgerPass, NoRowLimit) {
    // One more than 50,000, so that a cap at the round number would show as a missing row.
    constexpr int lineCount = 50'001;
    const Book book(kBankChart,
                    std::vector<VoucherLine>(lineCount, {.date = "2024-01-05", .code = 1002, .debit = 1}));
    const LedgerResult result = ledger(book, request(book, "1002"));
    // The three extra rows are the opening, the month total and the year total. The balance ends
    // at 1000 + 50001 = 51001.
    ASSERT_EQ(result.rows.size(), static_cast<std::size_t>(lineCount) + 3);
    EXPECT_EQ(describe(result.rows.back()), "2024-01 - 年计 50001 0 借 51001");
}

TEST(LedgerPass, AccountsTheChartCannotName) {
    // The request is for 1002, whose own row is good, yet the unreadable code in row 4 stops the
    // ledger. The book has no voucher lines, so the error does not depend on any.
    const Book book({{.code = 1002, .name = "银行存款"}, {.code = "10x2", .name = "坏行"}}, {});
    const workbook::DataError badCode = ledgerError(book, request(book, "1002"));
    EXPECT_EQ(badCode.sheet, QStringLiteral("科目设置表"));
    EXPECT_EQ(badCode.row, 4);
    EXPECT_EQ(badCode.column, 1);

    // Three requests that fail differently: 1001 is a proper code but not in the chart, an empty
    // code means that nothing was selected, and 100 is no valid code even though 1002 begins with
    // it.
    const Book small(kBankChart, {});
    EXPECT_THAT(ledgerError(small, request(small, "1001")).message.toStdString(),
                HasSubstr("没有科目代码为 1001 的科目"));
    EXPECT_THAT(ledgerError(small, request(small, "")).message.toStdString(),
                HasSubstr("请先在科目列表中选择"));
    EXPECT_THAT(ledgerError(small, request(small, "100")).message.toStdString(),
                HasSubstr("不是有效的科目代码"));
}

}  // namespace
}  // namespace ledgers::testing
