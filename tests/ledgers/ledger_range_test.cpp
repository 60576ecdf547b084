// The year range of a ledger, the balance brought forward into it, the general ledger and the variants of
// the callers that share the engine.
#include "ledger_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 1002 opens with 1000 and is the account whose ranges are tested; 1122 has no opening and mainly
// adds voucher years and months to the books.
const std::vector<ChartRow> kChart = {
    {.code = 1002, .name = "银行存款", .p = 1000},
    {.code = 1122, .name = "应收账款"},
};

// Lines of 1002 in 2021, 2023 and 2024; 2022 has none. Other accounts stretch the books from 2020 to 2025.
const std::vector<VoucherLine> kYears = {
    {.date = "2020-03-01", .code = 1122, .debit = 1},    {.date = "2021-05-06", .code = 1002, .debit = 100},
    {.date = "2023-02-07", .code = 1002, .credit = 300}, {.date = "2023-02-08", .code = 1002, .debit = 50},
    {.date = "2024-11-09", .code = 1002, .credit = 800}, {.date = "2025-06-30", .code = 1122, .debit = 1},
};

// Both years belong to the range, so equal years ask for a single year.
struct RangeCase {
    const char* name;
    int startYear;
    int endYear;
    std::vector<std::string> rows;
};

class LedgerYearRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LedgerYearRanges, RowsOfTheRangeWithTheBalanceBroughtForward) {
    const Book book(kChart, kYears);
    LedgerRequest ask = request(book, "1002");
    ask.years = {GetParam().startYear, GetParam().endYear};
    const LedgerResult result = ledger(book, ask);
    EXPECT_EQ(describe(result.rows), GetParam().rows);
    // The expected value follows the voucher years of the whole book, 2020 to 2025. Those ends
    // come from the lines of 1122; 1002 itself has lines from 2021 to 2024 only.
    EXPECT_EQ(result.fullRange, GetParam().startYear == 2020 && GetParam().endYear == 2025);
}

// The balance runs 1000, 1100, 800, 850, 50, and a later start opens with what came before it:
// 1100 for 2022 or 2023, 50 for 2025. The opening's month depends on the start year. For 2020 it
// is the month of the book's first voucher; for a later year with lines it is the month of the
// first row, such as 2023-02; for a year without lines it is January, such as 2022-01.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedgerYearRanges,
    ::testing::Values(
        RangeCase{
            "FullRange",
            2020,
            2025,
            {"2020-03 1 期初 - - 借 1000", "2021-05 6 凭证 100 - 借 1100", "2021-05 - 月计 100 0 借 1100",
             "2021-05 - 年计 100 0 借 1100", "2023-02 7 凭证 - 300 借 800", "2023-02 8 凭证 50 - 借 850",
             "2023-02 - 月计 50 300 借 850", "2023-02 - 年计 50 300 借 850", "2024-11 9 凭证 - 800 借 50",
             "2024-11 - 月计 0 800 借 50", "2024-11 - 年计 0 800 借 50"}},
        RangeCase{"StartingAtTheFirstVoucherYearKeepsTheBooksOpening",
                  2020,
                  2021,
                  {"2020-03 1 期初 - - 借 1000", "2021-05 6 凭证 100 - 借 1100",
                   "2021-05 - 月计 100 0 借 1100", "2021-05 - 年计 100 0 借 1100"}},
        RangeCase{"StartYearWithLinesOpensInTheMonthOfItsFirstRow",
                  2023,
                  2023,
                  {"2023-02 1 期初 - - 借 1100", "2023-02 7 凭证 - 300 借 800", "2023-02 8 凭证 50 - 借 850",
                   "2023-02 - 月计 50 300 借 850", "2023-02 - 年计 50 300 借 850"}},
        RangeCase{"StartYearWithoutLinesStillBringsTheBalanceForward",
                  2022,
                  2023,
                  {"2022-01 1 期初 - - 借 1100", "2023-02 7 凭证 - 300 借 800", "2023-02 8 凭证 50 - 借 850",
                   "2023-02 - 月计 50 300 借 850", "2023-02 - 年计 50 300 借 850"}},
        RangeCase{"AfterTheLastLineOnlyTheOpeningRemains", 2025, 2025, {"2025-01 1 期初 - - 借 50"}},
        RangeCase{"LinesAfterTheEndYearAreLeftOut",
                  2021,
                  2021,
                  {"2021-05 1 期初 - - 借 1000", "2021-05 6 凭证 100 - 借 1100",
                   "2021-05 - 月计 100 0 借 1100", "2021-05 - 年计 100 0 借 1100"}}),
    [](const auto& info) { return info.param.name; });

TEST(LedgerYearRange, ZeroBalanceBeforeTheRangeGivesNoOpening) {
    // The credit of 2020 uses up the opening, 1000 - 1000 = 0. A brought-forward balance of 0
    // gives no row, unlike chart figures that cancel in the book's first year, which still open at
    // 0.
    const Book book(kChart, {{.date = "2020-03-01", .code = 1002, .credit = 1000},
                             {.date = "2021-05-06", .code = 1002, .debit = 7}});
    LedgerRequest ask = request(book, "1002");
    ask.years = {2021, 2021};
    EXPECT_THAT(describe(ledger(book, ask).rows),
                ElementsAre("2021-05 6 凭证 7 - 借 7", "2021-05 - 月计 7 0 借 7", "2021-05 - 年计 7 0 借 7"));
}

TEST(LedgerYearRange, AnEmptySummaryDoesNotEndTheRange) {
    // The line without a summary is the first one inside the range. Reading has to go on to the
    // line of the 7th, so the balance runs 1001, 1003, 1006.
    const Book book(kChart, {{.date = "2020-03-01", .code = 1002, .debit = 1},
                             {.date = "2021-05-06", .code = 1002, .debit = 2, .summary = ""},
                             {.date = "2021-05-07", .code = 1002, .debit = 3}});
    LedgerRequest ask = request(book, "1002");
    ask.years = {2021, 2021};
    EXPECT_THAT(
        describe(ledger(book, ask).rows),
        ElementsAre("2021-05 1 期初 - - 借 1001", "2021-05 6 凭证 2 - 借 1003", "2021-05 7 凭证 3 - 借 1006",
                    "2021-05 - 月计 5 0 借 1006", "2021-05 - 年计 5 0 借 1006"));
}

TEST(LedgerYearRange, GeneralLedgerKeepsRowsByTheirKind) {
    // A voucher line without a voucher number is still a voucher line.
    std::vector<VoucherLine> lines = kYears;
    // The credit of 300 on 2023-02-07 loses its number. Telling rows apart by an empty number cell
    // would take this line for a total and keep it in the general ledger.
    lines[2].number = Cell();
    const Book book(kChart, lines);
    LedgerRequest ask = request(book, "1002");
    ask.type = LedgerType::General;
    ask.years = {2022, 2025};
    const LedgerResult result = ledger(book, ask);
    // The voucher lines are gone from the rows but still count: February shows 50 and 300, and
    // 1100 - 300 + 50 = 850.
    EXPECT_THAT(describe(result.rows),
                ElementsAre("2022-01 1 期初 - - 借 1100", "2023-02 - 月计 50 300 借 850",
                            "2023-02 - 年计 50 300 借 850", "2024-11 - 月计 0 800 借 50",
                            "2024-11 - 年计 0 800 借 50"));
    EXPECT_EQ(result.headers.title, QStringLiteral("银行存款  总分类账"));
}

TEST(LedgerYearRange, ReversedRangeIsAMessage) {
    const Book book(kChart, kYears);
    LedgerRequest ask = request(book, "1002");
    // The years are not swapped into order; the message names them as they were given.
    ask.years = {2024, 2023};
    EXPECT_EQ(ledgerError(book, ask).message,
              QStringLiteral("提示：明细账的起始年度 2024 晚于截止年度 2023，请重新选择账簿年度。"));
}

TEST(LedgerYearRange, InfoCellsResolveAgainstTheVoucherYears) {
    using spreadsheet::CellValue;
    const VoucherSpan span{2018, 2020, 7};
    // The outcome is either a range or a message, and comparing the variant checks which of the
    // two came back as well as its value.
    struct Case {
        CellValue start, end;
        std::variant<LedgerYearRange, QString> expected;
    };
    // An empty or unreadable cell falls back on its own side, to the first or the last voucher
    // year, and a year held as text counts like a number. In the last case the range is reversed
    // only after that step: 2021 to the fallback 2020.
    const Case cases[] = {
        {CellValue(), CellValue(), LedgerYearRange{2018, 2020}},
        {CellValue::number(2019), CellValue(), LedgerYearRange{2019, 2020}},  // C34 empty: the last year
        {CellValue(), CellValue::number(2019), LedgerYearRange{2018, 2019}},
        {CellValue::text(QStringLiteral("2019")), CellValue::number(2019), LedgerYearRange{2019, 2019}},
        {CellValue::text(QStringLiteral("明年")), CellValue(), LedgerYearRange{2018, 2020}},
        {CellValue::number(2021), CellValue(), yearRangeReversedMessage({2021, 2020})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveLedgerYearRange(c.start, c.end, span), c.expected) << c.start.asText().toStdString();
    EXPECT_EQ(ledgerYearCaption({2018, 2020}), QStringLiteral("年度： 2018-2020"));
    // Equal years are written once, without a dash.
    EXPECT_EQ(ledgerYearCaption({2019, 2019}), QStringLiteral("年度： 2019"));
}

TEST(LedgerVariants, OpeningRowsOfEachCaller) {
    const std::vector<ChartRow> chart = {
        {.code = 1002, .name = "银行存款", .p = 0},  // filled, but with 0
        {.code = 1122, .name = "应收账款", .p = 300},
    };
    // The line of 1122 in March 2023 is the book's first voucher, so it dates the opening of 1002
    // in 2023-03 although that account's own line is in 2024.
    const Book book(chart, {{.date = "2023-03-01", .code = 1122, .debit = 10},
                            {.date = "2024-02-01", .code = 1122, .debit = 20},
                            {.date = "2024-02-02", .code = 1002, .debit = 5}});

    LedgerRequest level = request(book, "1002");
    level.variant = LedgerVariant::booksTab();
    // For this variant a chart cell filled with 0 is no opening, so the ledger begins with the
    // voucher line. The grid variant below shows the same cell as an opening row at 0.
    EXPECT_EQ(ledger(book, level).rows.front().kind, LedgerRowKind::VoucherLine);
    level.variant = LedgerVariant::accountBrowserGrid();
    EXPECT_EQ(describe(ledger(book, level).rows.front()), "2023-03 1 期初 - - 借 0");

    // The earlier builder dates the opening in January of the start year, whatever the range.
    LedgerRequest earlier = request(book, "1122");
    earlier.variant = LedgerVariant::earlierBuilder();
    // The opening stands in 2023-01, before the book's first voucher in March. The balance runs
    // 300, 310, 330, and 2024 starts new year sums with 20.
    EXPECT_THAT(
        describe(ledger(book, earlier).rows),
        ElementsAre("2023-01 1 期初 - - 借 300", "2023-03 1 凭证 10 - 借 310", "2023-03 - 月计 10 0 借 310",
                    "2023-03 - 年计 10 0 借 310", "2024-02 1 凭证 20 - 借 330", "2024-02 - 月计 20 0 借 330",
                    "2024-02 - 年计 20 0 借 330"));
    earlier.years = {2024, 2024};
    // The amount brought forward is 300 + 10 = 310, again in January although the first line of
    // 2024 falls in February.
    EXPECT_EQ(describe(ledger(book, earlier).rows.front()), "2024-01 1 期初 - - 借 310");
}

}  // namespace
}  // namespace ledgers::testing
