// Per-account auxiliary item ledgers: the item filter on voucher lines, the item's own opening and the
// items the picker offers.
#include "ledger_fixture.h"

#include "ledgers/aux_item_ledger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The opening of 1000 on 1122 differs from each item's opening, so an item ledger that wrongly
// started from the account's own amount would show it. 2241 has no opening and no lines of its
// own; its figures come from 224101 and 224102.
const std::vector<ChartRow> kChart = {
    {.code = 1122, .name = "应收账款", .p = 1000, .t = 4, .auxClass = "0客户"},
    {.code = 2241, .name = "其他应付款", .direction = "贷", .auxClass = "3"},
    {.code = 224101, .name = "押金", .direction = "贷"},
    {.code = 224102, .name = "代收款", .direction = "贷"},
};

// Item codes appear both as text and as numbers. For account 2241 and item 3, the numeric 3 on
// 224101 and the text "301" on 224102 both count, the second as a sub-item by its prefix.
const std::vector<VoucherLine> kLines = {
    {.date = "2024-01-05", .code = 1122, .debit = 100, .item = "0101"},
    {.date = "2024-01-06", .code = 1122, .debit = 10, .item = "010101"},
    {.date = "2024-01-07", .code = 1122, .debit = 999, .item = 101},  // not "0101": the zero counts
    {.date = "2024-01-08", .code = 1122, .debit = 5, .item = "0102"},
    {.date = "2024-01-09", .code = 224101, .credit = 60, .item = 3},
    {.date = "2024-01-10", .code = 224102, .debit = 20, .item = "301"},
};

// These rows land on sheet rows 3 to 8 in this order, so the fault test can name row 6 for the
// fourth of them and row 9 for one appended after the last.
const std::vector<ItemOpening> kOpenings = {
    {.account = 1122, .item = "0101", .debit = 300},
    {.account = 1122, .item = "010101", .credit = 50},
    {.account = 1122, .item = "0102", .debit = 7},
    {.account = 224101, .item = 3, .credit = 500},
    {.account = 224102, .item = "3", .debit = 100},
    {.account = 6001, .item = "0101", .debit = 1},  // another account
};

// The label is appended even to an empty code, so a request with item "" still carries an
// AuxItemSelection with text; it is the empty code that makes the ledger the whole account's.
LedgerRequest itemRequest(const Book& book, const char* account, const char* item,
                          LedgerFormat format = LedgerFormat::ThreeColumn) {
    LedgerRequest ask = request(book, account, format);
    ask.auxMode = AuxLedgerMode::PerAccountAuxLedger;
    ask.auxItem =
        AuxItemSelection{QString::fromUtf8(item), QString::fromUtf8(item) + QStringLiteral(" 某客户")};
    return ask;
}

struct ItemCase {
    const char* name;
    const char* account;
    const char* item;
    std::vector<std::string> rows;
};

class ItemLedgers : public ::testing::TestWithParam<ItemCase> {};

// "项目核算表": 0101 has the sub-item 010101; 3 is the last row, so it has none.
const std::vector<Cell> kItems = {"0101", "010101", "0102", "301", "3"};

// The item list must be in the book before the ledger is computed, because it decides whether an
// item has sub-items and therefore which opening rows count.
TEST_P(ItemLedgers, LinesAndOpeningOfTheItemAndItsSubItems) {
    Book book(kChart, kLines, kOpenings);
    book.listItems(kItems);
    EXPECT_EQ(describe(ledger(book, itemRequest(book, GetParam().account, GetParam().item)).rows),
              GetParam().rows);
}

// The 0101 case opens at -50, the credit of 010101 seen from a debit account, then runs -50 + 100
// = 50 and 50 + 10 = 60. The 2241 case nets 500 credit and 100 debit to 400 on the credit side,
// then 400 + 60 = 460 and 460 - 20 = 440. An item without an opening, such as 101, starts straight
// with its first line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemLedgers,
    ::testing::Values(
        // An item with sub-items opens with theirs only; its own opening row is not added in. Its lines
        // and those of its sub-items all count.
        ItemCase{"ItemWithSubItem",
                 "1122",
                 "0101",
                 {"2024-01 1 期初 - - 借 -50", "2024-01 5 凭证 100 - 借 50", "2024-01 6 凭证 10 - 借 60",
                  "2024-01 - 月计 110 0 借 60", "2024-01 - 年计 110 0 借 60"}},
        ItemCase{"SubItemAlone",
                 "1122",
                 "010101",
                 {"2024-01 1 期初 - - 借 -50", "2024-01 6 凭证 10 - 借 -40", "2024-01 - 月计 10 0 借 -40",
                  "2024-01 - 年计 10 0 借 -40"}},
        ItemCase{
            "NumberCodeIsNotTheZeroPaddedOne",
            "1122",
            "101",
            {"2024-01 7 凭证 999 - 借 999", "2024-01 - 月计 999 0 借 999", "2024-01 - 年计 999 0 借 999"}},
        // The account itself has no opening; its item's openings under the sub-accounts do.
        ItemCase{"AccountWithSubAccounts",
                 "2241",
                 "3",
                 {"2024-01 1 期初 - - 贷 400", "2024-01 9 凭证 - 60 贷 460", "2024-01 10 凭证 20 - 贷 440",
                  "2024-01 - 月计 20 60 贷 440", "2024-01 - 年计 20 60 贷 440"}}),
    [](const auto& info) { return info.param.name; });

TEST(ItemLedger, OpensWithoutTheAccountsQuantityAndNamesTheItem) {
    const Book book(kChart, kLines, kOpenings);
    const LedgerResult result = ledger(book, itemRequest(book, "1122", "0102", LedgerFormat::QuantityAmount));
    EXPECT_EQ(describe(result.rows.front()), "2024-01 1 期初 - - 借 7");
    // The quantities must be present even though their balance is zero; the assertion also ends
    // the test before the next line would dereference an empty optional.
    ASSERT_TRUE(result.rows.front().quantities);
    EXPECT_EQ(result.rows.front().quantities->quantityBalance, Decimal());
    // The quantity sheet names the account alone; "明细账" adds the item.
    EXPECT_EQ(result.headers.account, QStringLiteral("科目名称：    1122  应收账款"));
    EXPECT_EQ(ledger(book, itemRequest(book, "1122", "0102")).headers.account,
              QStringLiteral("科目名称： 1122  应收账款【0102 某客户】"));
    // The chart writes this class as "0客户"; the result carries just its number.
    EXPECT_EQ(result.auxItemClass, 0);

    // Without a picked item the ledger is the whole account's.
    LedgerRequest none = itemRequest(book, "1122", "");
    const LedgerResult account = ledger(book, none);
    EXPECT_EQ(describe(account.rows.front()), "2024-01 1 期初 - - 借 1000");
    EXPECT_EQ(account.headers.account, QStringLiteral("科目名称：    1122  应收账款"));
}

// The leaf item's own opening row on a leaf account opens its ledger even when it nets to 0; an item whose
// sub-items' openings cancel, or that has none, opens nothing.
TEST(ItemLedger, AnOpeningRowOfTheLeafItemOpensAtZero) {
    // The 40 debit and 40 credit of 0102 stand in one row, so that row exists although it nets to
    // 0, while the 5 and -5 under 0101 cancel across two rows.
    Book book({{.code = 1122, .name = "应收账款", .direction = "贷", .auxClass = "0"}},
              {{.date = "2024-01-05", .code = 1122, .credit = 10, .item = "0102"}},
              {{.account = 1122, .item = "0102", .debit = 40, .credit = 40},
               {.account = 1122, .item = "010101", .debit = 5},
               {.account = 1122, .item = "010102", .credit = 5}});
    // Listing 010101 and 010102 is what gives 0101 sub-items; 0102 and 0103 have none and are
    // judged by their own opening rows.
    book.listItems({"0101", "010101", "010102", "0102", "0103"});
    EXPECT_THAT(describe(ledger(book, itemRequest(book, "1122", "0102")).rows),
                ElementsAre("2024-01 1 期初 - - 贷 0", "2024-01 5 凭证 - 10 贷 10",
                            "2024-01 - 月计 0 10 贷 10", "2024-01 - 年计 0 10 贷 10"));
    EXPECT_TRUE(ledger(book, itemRequest(book, "1122", "0101")).rows.empty());
    EXPECT_TRUE(ledger(book, itemRequest(book, "1122", "0103")).rows.empty());
}

TEST(ItemLedger, MultiColumnKeysSplitTheItemOpening) {
    const Book book(kChart, kLines, kOpenings);
    // The keys follow the sub-accounts: 224101 holds 500 credit and 224102 holds 100 debit.
    // Counting debits as positive gives -500 and 100, counting credits as positive gives 500 and
    // -100. The balance column stays at 400 credit either way.
    for (const auto& [side, keys] : {std::pair{MultiColumnSide::DebitDetailOnly, "-500 100"},
                                     std::pair{MultiColumnSide::CreditDetailOnly, "500 -100"}}) {
        LedgerRequest ask = itemRequest(book, "2241", "3", LedgerFormat::MultiColumn);
        ask.side = side;
        const LedgerResult result = ledger(book, ask);
        EXPECT_EQ(describe(result.rows.front()), "2024-01 1 期初 - - 贷 400");
        EXPECT_EQ(describeKeys(result.rows.front()), keys);
    }
}

TEST(ItemLedger, OpeningSheetFaultsAreNamed) {
    struct Case {
        const char* name;
        ItemOpening extra;
        bool subItems;  // "项目核算表" lists 301 under 3, so the sub-items' rows are read
        int column;
        const char* problem;
    };
    // The duplicate is written as the text "3" while row 6 holds the number 3, so both forms must
    // count as one item. Column 1 is the account code and column 9 the credit amount. Item 302 is
    // not in the list, yet its row is still read as a sub-item of 3.
    const Case cases[] = {
        {"Duplicate",
         {.account = 224101, .item = "3", .debit = 1},
         false,
         6,
         "与第 6 行是同一科目 224101 和核算项目 3"},
        {"OnTheParent", {.account = 2241, .item = "301", .debit = 1}, true, 1, "有下级科目"},
        {"NotANumber", {.account = 224102, .item = "302", .credit = "五百"}, true, 9, "的“五百”不是数字"},
    };
    for (const Case& c : cases) {
        std::vector<ItemOpening> openings = kOpenings;
        // The faulty row goes behind the six good ones, which puts it on row 9 in each case.
        openings.push_back(c.extra);
        Book book(kChart, kLines, openings);
        if (c.subItems)
            book.listItems({"3", "301"});
        const workbook::DataError error = ledgerError(book, itemRequest(book, "2241", "3"));
        EXPECT_EQ(error.sheet, QStringLiteral("项目核算科目期初余额表")) << c.name;
        EXPECT_EQ(error.row, 9) << c.name;
        EXPECT_EQ(error.column, c.column) << c.name;
        EXPECT_THAT(error.message.toStdString(), HasSubstr(c.problem)) << c.name;
    }
}

TEST(ItemLedger, PickerOffersTheClassAndItemsForEveryClass) {
    spreadsheet::CellBlock items(7, 4);
    const std::pair<Cell, const char*> rows[] = {
        {"0101", "客户甲"}, {"010101", "客户甲一部"}, {301, "押金户"}, {"901", "公共"}, {Cell(), ""},
    };
    for (int i = 0; i < 5; ++i) {
        items.at(i + 3, 1) = rows[i].first.value;
        items.at(i + 3, 3) = spreadsheet::CellValue::text(QString::fromUtf8(rows[i].second));
    }
    // Row 6 is 901, whose code does not start with the asked class 0; this mark gets it offered
    // all the same. 301 has no mark and is left out, as is the blank row 7.
    items.at(6, 4) = spreadsheet::CellValue::text(QStringLiteral("是"));
    std::vector<std::string> offered;
    for (const AuxItemChoice& choice : auxItemChoices(workbook::SheetView(items), 0))
        offered.push_back(choice.entryText().toStdString());
    EXPECT_THAT(offered, ElementsAre("0101    客户甲", "010101    客户甲一部", "901    公共"));

    const Book book(kChart, kLines, kOpenings);
    // If the account could not be read, std::get throws and the test fails here.
    const auto account =
        std::get<LedgerAccount>(readLedgerAccount(workbook::SheetView(book.chart), QStringLiteral("2241")));
    EXPECT_EQ(account.auxItemClass, 3);
    EXPECT_TRUE(needsItemPicker(AuxLedgerMode::PerAccountAuxLedger, account));
    EXPECT_FALSE(needsItemPicker(AuxLedgerMode::NoAuxLedger, account));
}

}  // namespace
}  // namespace ledgers::testing
