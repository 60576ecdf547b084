// The combined auxiliary ledger computed from small books: which lines an item takes, the running
// debit-side balance from the item's openings, the month and year totals, the year range and the errors
// that stop it.
#include "combined_aux_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

CombinedAuxLedger combinedLedger(const Book& book, const char* entry, LedgerYearRange years = {}) {
    // A start year of 0 stands for the whole span of the book, as in a call without years.
    if (years.startYear == 0)
        years = {book.span.firstYear, book.span.lastYear};
    CombinedAuxOutcome outcome = computeCombinedAuxLedger({QString::fromUtf8(entry), years}, book.sources());
    // An unexpected error fails the test with its message, and the empty ledger returned lets the
    // caller run on. Tests that index into the rows should therefore check their number first.
    if (const workbook::DataError* error = std::get_if<workbook::DataError>(&outcome)) {
        ADD_FAILURE() << "unexpected error: " << error->message.toStdString();
        return {};
    }
    return std::get<CombinedAuxLedger>(std::move(outcome));
}

workbook::DataError combinedError(const Book& book, const char* entry) {
    CombinedAuxOutcome outcome = computeCombinedAuxLedger(
        {QString::fromUtf8(entry), {book.span.firstYear, book.span.lastYear}}, book.sources());
    // This is the reverse of combinedLedger: here a computed ledger is the failure, and the
    // default error returned then matches none of the cells the tests expect.
    if (!std::holds_alternative<workbook::DataError>(outcome)) {
        ADD_FAILURE() << "expected an error";
        return {};
    }
    return std::get<workbook::DataError>(outcome);
}

// The account of each row: "1122.01 应收账款-甲公司", or "" on the opening and total rows.
std::vector<std::string> accountsOf(const CombinedAuxLedger& ledger) {
    std::vector<std::string> accounts;
    for (const LineAccount& account : ledger.accounts) {
        const QString text = account.code.asText() + u' ' + account.name.asText();
        // Two empty cells leave just the blank between them; trimming turns it into the ""
        // expected for opening and total rows.
        accounts.push_back(text.trimmed().toStdString());
    }
    return accounts;
}

TEST(CombinedAuxLedger, ItemTakesItsSubItemsAcrossAccountsFromZero) {
    const Book book = combinedAuxBook();
    const CombinedAuxLedger ledger = combinedLedger(book, kItem101Entry);

    EXPECT_TRUE(ledger.fullRange);
    EXPECT_EQ(ledger.item.code, QStringLiteral("101"));
    // 1011 and 1019 belong to 101; 102, 10 and 2101 do not. January ends level: the line and both totals
    // show "平".
    EXPECT_THAT(describe(ledger.rows),
                ElementsAre("2024-01 5 凭证 1000 - 借 1000",    //
                            "2024-01 10 凭证 - 300 借 700",     //
                            "2024-01 20 凭证 - 700 平 0",       //
                            "2024-01 - 月计 1000 1000 平 0",    //
                            "2024-01 - 年计 1000 1000 平 0",    //
                            "2024-02 15 凭证 80 - 借 80",       //
                            "2024-02 - 月计 80 0 借 80",        //
                            "2024-02 - 年计 1080 1000 借 80",   //
                            "2025-03 1 凭证 - 100.5 借 -20.5",  //
                            "2025-03 - 月计 0 100.5 借 -20.5", "2025-03 - 年计 0 100.5 借 -20.5"));
    // Each line keeps the account it was booked on; total rows have none.
    EXPECT_THAT(accountsOf(ledger),
                ElementsAre("112201 应收账款-甲公司", "220201 应付账款-甲公司", "112202 应收账款-乙公司", "",
                            "", "112201 应收账款-甲公司", "", "", "220201 应付账款-甲公司", "", ""));
    EXPECT_EQ(ledger.headers.title, QStringLiteral("综合辅助核算 明细账（余额以借方为正）"));
    EXPECT_EQ(ledger.headers.unit, QStringLiteral("核算单位： 澜禾商贸"));
    EXPECT_EQ(ledger.headers.item, QStringLiteral("辅助核算项目名称：    101  客户甲"));
    EXPECT_EQ(ledger.headers.period, QStringLiteral("期间： 2024年1月 至 2025年3月"));
    EXPECT_EQ(ledger.headers.startYear, QStringLiteral("2024年"));
}

TEST(CombinedAuxLedger, StartsFromTheItemsOpeningsAsADebitSideBalance) {
    // 500 debit on a debit account and 200 credit on a credit account open the item at 300; the opening
    // of item 102 stays out.
    const Book book = combinedAuxBook({{.account = 112201, .item = 101, .debit = 500},
                                       {.account = 220201, .item = "1011", .credit = 200},
                                       {.account = 112201, .item = 102, .debit = 999}});
    const CombinedAuxLedger ledger = combinedLedger(book, kItem101Entry);
    // The rows are indexed below, so the test has to stop here if there are too few of them.
    ASSERT_GE(ledger.rows.size(), 4u);
    EXPECT_EQ(describe(ledger.rows[0]), "2024-01 1 期初 - - 借 300");
    EXPECT_EQ(describe(ledger.rows[1]), "2024-01 5 凭证 1000 - 借 1300");
    // The third line follows 1300 - 300 = 1000, so 1000 - 700 = 300: the opening is back once
    // January's lines have cancelled out. After 80 more and 100.5 less, the last balance is 300 +
    // 80 - 100.5 = 279.5.
    EXPECT_EQ(describe(ledger.rows[3]), "2024-01 20 凭证 - 700 借 300");
    EXPECT_EQ(describe(ledger.rows.back()), "2025-03 - 年计 0 100.5 借 279.5");
}

TEST(CombinedAuxLedger, PartialRangeCarriesTheBalanceIntoAnOpeningRow) {
    const Book book = combinedAuxBook();
    const CombinedAuxLedger later = combinedLedger(book, kItem101Entry, {2025, 2025});
    EXPECT_FALSE(later.fullRange);
    EXPECT_THAT(describe(later.rows),
                ElementsAre("2025-03 1 期初 - - 借 80",         //
                            "2025-03 1 凭证 - 100.5 借 -20.5",  //
                            "2025-03 - 月计 0 100.5 借 -20.5", "2025-03 - 年计 0 100.5 借 -20.5"));
    // The opening row sums several accounts, so its account cells stay empty.
    EXPECT_EQ(later.accounts[0].code, spreadsheet::CellValue());
    EXPECT_EQ(later.headers.period, QStringLiteral("期间： 2025年1月 至 2025年3月"));
    EXPECT_EQ(later.headers.startYear, QStringLiteral("2025年"));

    // A range ending before the last voucher year ends in December and leaves the later lines out.
    const CombinedAuxLedger earlier = combinedLedger(book, kItem101Entry, {2024, 2024});
    // Starting in the first year is not enough for a full range; the range must also reach the
    // last voucher year.
    EXPECT_FALSE(earlier.fullRange);
    // Four lines and two totals for each of the two months make the eight rows.
    EXPECT_EQ(earlier.rows.size(), 8u);
    EXPECT_EQ(describe(earlier.rows.front()), "2024-01 5 凭证 1000 - 借 1000");
    EXPECT_EQ(earlier.headers.period, QStringLiteral("期间： 2024年1月 至 2024年12月"));
}

TEST(CombinedAuxLedger, NoOpeningRowWhenTheEarlierYearsEndLevel) {
    // The two lines of 2023 cancel, 100 - 100 = 0, so nothing is carried into 2024 and the ledger
    // starts with its first line. The totals leave the 2023 amounts out.
    const Book book = combinedAuxBook({}, {{.date = "2023-12-01", .code = 112201, .debit = 100, .item = 101},
                                           {.date = "2023-12-09", .code = 112201, .credit = 100, .item = 101},
                                           {.date = "2024-01-03", .code = 112201, .debit = 5, .item = 101}});
    const CombinedAuxLedger ledger = combinedLedger(book, kItem101Entry, {2024, 2024});
    EXPECT_THAT(describe(ledger.rows), ElementsAre("2024-01 3 凭证 5 - 借 5",  //
                                                   "2024-01 - 月计 5 0 借 5", "2024-01 - 年计 5 0 借 5"));
}

TEST(CombinedAuxLedger, StartYearWithoutLinesStillCarriesTheEarlierBalance) {
    // The balance of 2023 is not lost when 2024 has no lines: it opens the range in January of 2024.
    const Book book =
        combinedAuxBook({}, {{.date = "2023-06-01", .code = 112201, .debit = 50, .item = 101},
                             {.date = "2025-02-01", .code = 112201, .credit = 20, .item = 101}});
    // The opening row cannot take the month of a line in 2024, as there is none, so it stands in
    // January. The balance then goes 50 - 20 = 30, and the totals of 2025 hold only the 20 credit.
    const CombinedAuxLedger ledger = combinedLedger(book, kItem101Entry, {2024, 2025});
    EXPECT_THAT(describe(ledger.rows), ElementsAre("2024-01 1 期初 - - 借 50",   //
                                                   "2025-02 1 凭证 - 20 借 30",  //
                                                   "2025-02 - 月计 0 20 借 30",  //
                                                   "2025-02 - 年计 0 20 借 30"));
}

TEST(CombinedAuxLedger, ItemWithoutLinesGivesAnEmptyLedger) {
    const Book book = combinedAuxBook();
    // No month has a line, so there are no totals either, and the list of accounts stays as empty
    // as the rows. The headers are still filled from the entry.
    const CombinedAuxLedger ledger = combinedLedger(book, "999          无业务项目");
    EXPECT_TRUE(ledger.rows.empty());
    EXPECT_TRUE(ledger.accounts.empty());
    EXPECT_EQ(ledger.headers.item, QStringLiteral("辅助核算项目名称：    999  无业务项目"));
}

TEST(CombinedAuxLedger, KeepsEveryRowOfALongLedger) {
    // 50000 lines and their two totals: more rows than the ledger's work table of old could hold.
    constexpr int lineCount = 50000;
    std::vector<VoucherLine> lines(
        lineCount, VoucherLine{.date = "2024-01-15", .code = 112201, .debit = 1, .item = 101});
    const Book book = combinedAuxBook({}, std::move(lines));
    const CombinedAuxLedger ledger = combinedLedger(book, kItem101Entry);
    // The size is asserted because back() on an empty ledger would be undefined. All lines fall in
    // one month, so just one month total and one year total are added.
    ASSERT_EQ(ledger.rows.size(), static_cast<std::size_t>(lineCount) + 2);
    EXPECT_EQ(describe(ledger.rows.back()), "2024-01 - 年计 50000 0 借 50000");
    // The accounts run parallel to the rows, with one entry per row, totals included; code that
    // pairs them by index depends on this.
    EXPECT_EQ(ledger.accounts.size(), ledger.rows.size());
}

TEST(CombinedAuxLedger, EntryAndItemCodeMatching) {
    EXPECT_FALSE(combinedAuxItemOfEntry(u""));
    // A name without a code in front of it gives no item, just like an empty entry.
    EXPECT_FALSE(combinedAuxItemOfEntry(u"          客户甲"));
    const auto item = combinedAuxItemOfEntry(u"0101          客户甲");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->code, QStringLiteral("0101"));
    // The code keeps its leading zero, and the header text puts two blanks where the entry has
    // ten.
    EXPECT_EQ(item->text, QStringLiteral("0101  客户甲"));

    using spreadsheet::CellValue;
    struct Case {
        CellValue cell;
        const char* item;
        bool belongs;
    };
    // A cell belongs to an item when its trimmed text starts with the item's code. So 1019 matches
    // 101, while 2101 has the digits in the wrong place and 10 is too short. The number 101 lacks
    // the zero of "0101". An empty code would be a prefix of everything, so it has to be refused,
    // and an empty cell matches nothing here.
    const Case cases[] = {
        {CellValue::number(101), "101", true},
        {CellValue::number(1019), "101", true},
        {CellValue::text(QStringLiteral("1011")), "101", true},
        {CellValue::text(QStringLiteral(" 101 ")), "101", true},
        {CellValue::number(102), "101", false},
        {CellValue::number(10), "101", false},
        {CellValue::number(2101), "101", false},
        {CellValue(), "101", false},
        {CellValue::text(QStringLiteral("0101")), "0101", true},
        {CellValue::number(101), "0101", false},
        {CellValue::number(101), "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(belongsToCombinedItem(c.cell, QString::fromUtf8(c.item)), c.belongs)
            << c.cell.asText().toStdString() << " / " << c.item;
}

TEST(CombinedAuxLedger, DataErrorsNameTheirCell) {
    // A text amount on one of the item's lines stops the ledger at its cell; on another item's line it is
    // none of this ledger's business.
    const Book textAmount =
        combinedAuxBook({}, {{.date = "2024-01-05", .code = 112201, .debit = 5, .item = 101},
                             {.date = "2024-01-06", .code = 112201, .debit = "壹佰", .item = 102},
                             {.date = "2024-01-07", .code = 112201, .credit = "12元", .item = 1011}});
    // The bad amount of item 102 stands on row 4, ahead of the one on row 5. Had the ledger read
    // amounts before checking the item, it would have reported row 4.
    const workbook::DataError amount = combinedError(textAmount, kItem101Entry);
    EXPECT_EQ(amount.sheet, QStringLiteral("凭证表"));
    EXPECT_EQ(amount.row, 5);
    EXPECT_EQ(amount.column, 7);
    EXPECT_THAT(amount.message.toStdString(), HasSubstr("第 5 行 G 列"));
    EXPECT_THAT(amount.message.toStdString(), HasSubstr("“12元”不是数字"));

    // An amount a cell cannot hold to the cent, as in every ledger.
    const Book large =
        combinedAuxBook({}, {{.date = "2024-01-05", .code = 112201, .debit = 6e16, .item = 101}});
    // Near 6e16 neighbouring doubles are 8 apart, so cents are lost long before this size. The
    // error points at the debit amount, row 3, column 6.
    const workbook::DataError beyond = combinedError(large, kItem101Entry);
    EXPECT_EQ(beyond.row, 3);
    EXPECT_EQ(beyond.column, 6);
    EXPECT_THAT(beyond.message.toStdString(), HasSubstr("超出了能精确到分的范围"));

    // An opening on a parent account would count its sub-accounts' amounts twice.
    const Book parentOpening = combinedAuxBook(
        {{.account = 112201, .item = 101, .debit = 5}, {.account = 1122, .item = 1019, .debit = 5}});
    // The good opening is on row 3 and the one on 1122 on row 4. Its item 1019 belongs to 101, so
    // the row concerns this ledger, and the error points at the account code in column 1.
    const workbook::DataError parent = combinedError(parentOpening, kItem101Entry);
    EXPECT_EQ(parent.sheet, QStringLiteral("项目核算科目期初余额表"));
    EXPECT_EQ(parent.row, 4);
    EXPECT_EQ(parent.column, 1);

    const Book textOpening = combinedAuxBook({{.account = 112201, .item = 101, .debit = "五百"}});
    const workbook::DataError opening = combinedError(textOpening, kItem101Entry);
    EXPECT_EQ(opening.row, 3);
    // Column 8 of the opening sheet is the debit amount.
    EXPECT_EQ(opening.column, 8);

    const workbook::DataError empty = combinedError(combinedAuxBook(), "");
    // Row 0 means that no cell is at fault; the message asks the user to pick an item first.
    EXPECT_EQ(empty.row, 0);
    EXPECT_THAT(empty.message.toStdString(), HasSubstr("请先在项目列表中选择"));
}

}  // namespace
}  // namespace ledgers::testing
