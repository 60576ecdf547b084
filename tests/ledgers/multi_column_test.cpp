// Multi-column ledgers: one key column per direct sub-account, its opening and the amounts of each side.
#include "ledger_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Computes ledgers without writing a sheet and compares their rows, key amounts and headers as
// short texts. A chart and voucher lines make a Book, a request sets account, format, side and
// years, and ledger() returns the result. describe gives a row's own columns and describeKeys its
// key amounts, with "-" for a key the row does not touch. Account 5001 has three keys: the
// grandchild 50010201 gets none of its own, and 5101 lies outside although it shares the name of
// 500103. Several tests use the same lines, so a changed amount affects the expectations of each.
const std::vector<ChartRow> kCostChart = {
    {.code = 5001, .name = "生产成本"},
    {.code = 500101, .name = "直接材料", .p = 100, .q = 300},
    {.code = 500102, .name = "直接人工"},
    {.code = 50010201, .name = "计件工资"},
    {.code = 500103, .name = "制造费用", .p = 50},
    {.code = 5101, .name = "制造费用"},
};

// The balance after these lines is 80 + 20 - 30 + 10 - 5 = 75, which the brought-forward test
// expects as its opening. The last line carries a debit and a credit at once, so that each side's
// choice between them can be seen.
const std::vector<VoucherLine> kCostLines = {
    {.date = "2024-01-05", .code = 500101, .debit = 80},
    {.date = "2024-01-06", .code = 50010201, .debit = 20},  // counts under its parent's key
    {.date = "2024-01-07", .code = 500103, .credit = 30},
    {.date = "2024-02-01", .code = 500101, .debit = 10, .credit = 5},
};

// The name becomes part of a GoogleTest test name, so it must be unique and may hold no blanks.
struct SideCase {
    const char* name;
    MultiColumnSide side;
    const char* header;
    std::vector<std::string> keyRows;  // the key amounts of every row, opening first
};

class MultiColumnSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(MultiColumnSides, KeyColumnsFollowTheSide) {
    const Book book(kCostChart, kCostLines);
    LedgerRequest ask = request(book, "5001", LedgerFormat::MultiColumn);
    ask.side = GetParam().side;
    const LedgerResult result = ledger(book, ask);
    ASSERT_EQ(result.format, LedgerFormat::MultiColumn);
    // An assertion that stops the test, because keys[1] is read next.
    ASSERT_EQ(result.keys.size(), 3u);
    EXPECT_EQ(result.keys[1].title, QStringLiteral("直接人工"));
    EXPECT_EQ(result.headers.sideHeader, QString::fromUtf8(GetParam().header));
    // The account has no opening of its own, so its keys' openings make a row of their own, at 0 on the
    // account's side.
    EXPECT_EQ(describe(result.rows.front()), "2024-01 1 期初 - - 借 0");
    // Nine rows are expected: the opening, three January lines, the month and year totals, one
    // February line and its two totals.
    std::vector<std::string> keyRows;
    for (const LedgerRow& row : result.rows)
        keyRows.push_back(describeKeys(row));
    EXPECT_EQ(keyRows, GetParam().keyRows);
}

// Openings are debit less credit, 100 - 300 = -200 for the first key, and credit detail reverses
// the sign. With both sides shown, the February line with debit 10 and credit 5 reads 10 and not
// 5: the debit takes the cell, and the year total becomes 80 + 10 = 90. Credit detail shows the 5.
INSTANTIATE_TEST_SUITE_P(Cases, MultiColumnSides,
                         ::testing::Values(SideCase{"Debit",
                                                    MultiColumnSide::DebitDetailOnly,
                                                    "借方明细",
                                                    {"-200 0 50", "80 - -", "- 20 -", "- - -", "80 20 0",
                                                     "80 20 0", "10 - -", "10 0 0", "90 20 0"}},
                                           SideCase{"Credit",
                                                    MultiColumnSide::CreditDetailOnly,
                                                    "贷方明细",
                                                    {"200 0 -50", "- - -", "- - -", "- - 30", "0 0 30",
                                                     "0 0 30", "5 - -", "5 0 0", "5 0 30"}},
                                           SideCase{"BothCreditNegative",
                                                    MultiColumnSide::BothSidesCreditNegative,
                                                    "借方明细（贷方以负数列示）",
                                                    {"-200 0 50", "80 - -", "- 20 -", "- - -30", "80 20 -30",
                                                     "80 20 -30", "10 - -", "10 0 0", "90 20 -30"}}),
                         [](const auto& info) { return info.param.name; });

TEST(MultiColumn, AccountWithoutSubAccountsIsBuiltInThreeColumns) {
    const Book book(kCostChart, kCostLines);
    LedgerOptions options;
    options.format = LedgerFormat::MultiColumn;
    options.years = {2024, 2024};
    // The text holds a code, blanks and a name, and the code alone becomes the account. The
    // request still says multi-column; the change to three columns appears first in the computed
    // result.
    const LedgerRequest ask = ledgerRequest(options, u"500103          制造费用");
    EXPECT_EQ(ask.accountCode, QStringLiteral("500103"));
    EXPECT_EQ(ask.format, LedgerFormat::MultiColumn);
    const LedgerResult result = ledger(book, ask);
    EXPECT_EQ(result.format, LedgerFormat::ThreeColumn);
    EXPECT_TRUE(result.keys.empty());
    EXPECT_TRUE(result.headers.sideHeader.isEmpty());
    EXPECT_TRUE(result.rows.front().keyAmounts.empty());
    // The next request from the same options still asks for the multi-column format.
    EXPECT_EQ(ledger(book, ledgerRequest(options, u"5001")).format, LedgerFormat::MultiColumn);
}

// A line booked on the account itself, or on a code below it that the chart does not hold, shows in the
// ledger's own columns and adds to no key column.
TEST(MultiColumn, LinesOutsideEveryKeyColumnShowWithoutKeyAmounts) {
    // The ledger without the extra line serves as the yardstick, so the checks below compare with
    // it instead of repeating its figures.
    const Book plain(kCostChart, kCostLines);
    const LedgerResult without = ledger(plain, request(plain, "5001", LedgerFormat::MultiColumn));
    for (const Cell& code : {Cell(5001), Cell(500104)}) {
        std::vector<VoucherLine> lines = kCostLines;
        // Dated after the other lines, so that its running balance can be compared with the
        // closing balance of the ledger without it.
        lines.push_back({.date = "2024-02-03", .code = code, .debit = 1});
        const Book book(kCostChart, lines);
        const LedgerResult result = ledger(book, request(book, "5001", LedgerFormat::MultiColumn));
        ASSERT_EQ(result.rows.size(), without.rows.size() + 1);
        // Voucher rows count from 3, so the four shared lines take 3 to 6 and the added one is row
        // 7. Another line in kCostLines would shift this number.
        const auto added = std::find_if(result.rows.begin(), result.rows.end(),
                                        [](const LedgerRow& row) { return row.voucherRow == 7; });
        ASSERT_NE(added, result.rows.end());
        EXPECT_EQ(describeKeys(*added), "- - -");
        // 75 + 1 = 76: the line moves the account's balance although no key column takes it.
        EXPECT_EQ(added->balance, Decimal::fromInteger(1) + without.rows.back().balance);
        // The month and year totals of the key columns are those without the line.
        EXPECT_EQ(describeKeys(result.rows.back()), describeKeys(without.rows.back()));
        EXPECT_EQ(describeKeys(result.rows[result.rows.size() - 2]),
                  describeKeys(without.rows[without.rows.size() - 2]));
    }
}

TEST(MultiColumn, NoLimitOnKeyColumns) {
    std::vector<ChartRow> chart = {{.code = 6602, .name = "管理费用"}};
    std::vector<std::string> names;
    for (int child = 1; child <= 60; ++child) {
        names.push_back("费用" + std::to_string(child));
        chart.push_back({.code = 660200 + child});
    }
    // The pointers are taken in a second loop, once names has stopped growing. A reallocation
    // could move the strings and leave earlier c_str() pointers dangling.
    for (int child = 0; child < 60; ++child)
        chart[static_cast<std::size_t>(child) + 1].name = names[static_cast<std::size_t>(child)].c_str();
    const Book book(chart, {{.date = "2024-03-04", .code = 660260, .debit = 9}});
    const LedgerResult result = ledger(book, request(book, "6602", LedgerFormat::MultiColumn));
    ASSERT_EQ(result.keys.size(), 60u);
    EXPECT_EQ(result.keys.back().title, QStringLiteral("费用60"));
    // No account here has an opening, so the rows are the voucher line, the month total and the
    // year total. Index 59 is the sixtieth key, 660260.
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.rows[0].keyAmounts[59], Decimal::fromInteger(9));
    EXPECT_EQ(result.rows[2].keyAmounts[59], Decimal::fromInteger(9));
}

TEST(MultiColumn, BalanceBroughtForwardCarriesNoKeyAmounts) {
    std::vector<VoucherLine> lines = kCostLines;
    lines.push_back({.date = "2025-01-02", .code = 500102, .debit = 7});
    const Book book(kCostChart, lines);
    LedgerRequest ask = request(book, "5001", LedgerFormat::MultiColumn);
    ask.years = {2025, 2025};
    const LedgerResult result = ledger(book, ask);
    ASSERT_EQ(result.rows.size(), 4u);
    // The 75 comes from the 2024 lines alone. The account's own opening is 0, and the key openings
    // of -200 and 50 do not enter its balance.
    EXPECT_EQ(describe(result.rows[0]), "2025-01 1 期初 - - 借 75");
    EXPECT_EQ(describeKeys(result.rows[0]), "- - -");
    // 500102 is the second key, so this year's line fills the middle place.
    EXPECT_EQ(describeKeys(result.rows[1]), "- 7 -");
}

TEST(MultiColumn, EarlierBuilderListsNoKeyColumns) {
    const Book book(kCostChart, kCostLines);
    LedgerRequest ask = request(book, "5001", LedgerFormat::MultiColumn);
    ask.variant = LedgerVariant::earlierBuilder();
    const LedgerResult result = ledger(book, ask);
    // The format stays multi-column even with no keys, unlike an account without sub-accounts,
    // whose result turns into three columns.
    EXPECT_EQ(result.format, LedgerFormat::MultiColumn);
    EXPECT_TRUE(result.keys.empty());
    EXPECT_TRUE(result.headers.sideHeader.isEmpty());
    // Without key openings the account has no opening row; lines outside any key are no fault here.
    EXPECT_EQ(result.rows.front().kind, LedgerRowKind::VoucherLine);
}

}  // namespace
}  // namespace ledgers::testing
