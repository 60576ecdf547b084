// The grid ledger as the browser's grid shows it: nine columns of text, total rows, the general view,
// the balance brought forward into a narrower year range, zero openings, the exact running balance and the
// voucher behind a line.
#include "browsers/account_browser/grid_ledger.h"

#include "ledger_fixture.h"
#include "support/account_set_builder.h"

#include <gtest/gtest.h>

namespace browsers {
namespace {

using ledgers::testing::Book;
using ledgers::testing::ChartRow;
using ledgers::testing::VoucherLine;

std::string blanks(const char* word) {
    return std::string(20, ' ') + word;
}

GridLedger gridOf(const Book& book, const char* account, BrowserLedgerMode mode,
                  std::optional<ledgers::LedgerYearRange> years = std::nullopt) {
    const ledgers::LedgerRequest request =
        gridLedgerRequest(QString::fromUtf8(account), mode,
                          years.value_or(ledgers::LedgerYearRange{book.span.firstYear, book.span.lastYear}));
    auto outcome = computeGridLedger(request, book.sources());
    if (const auto* error = std::get_if<workbook::DataError>(&outcome)) {
        ADD_FAILURE() << error->message.toStdString();
        return {};
    }
    return std::get<GridLedger>(std::move(outcome));
}

// Every grid row as "1|2024-01|5|记-1|摘要|200.00||借|1,200.00".
std::vector<std::string> gridTexts(const GridLedger& ledger) {
    std::vector<std::string> rows;
    for (int row = 0; row < gridRowCount(ledger); ++row) {
        QStringList cells;
        for (int column = 0; column < GridLedgerColumns; ++column)
            cells << gridCellText(ledger, row, column);
        rows.push_back(cells.join(u'|').toStdString());
    }
    return rows;
}

const Book& bankBook() {
    static const Book book(
        {{1002, "银行存款", "借", 1000.0}, {100201, "工商银行", "借"}, {100202, "建设银行", "借"}},
        {{"2024-01-05", 100201, 2000.5, {}, "收货款", "记-1"},
         {"2024-01-20", 100202, {}, 3500, "付房租", "记-2"},
         {"2024-03-02", 100201, 499.5, {}, "收回", "记-9"},
         {"2024-03-31", 100201, 1234567.891, {}, "大额", 12}});
    return book;
}

TEST(GridLedger, DetailLedgerOfAParentListsEverySubAccountWithTotalsAndFillers) {
    const GridLedger ledger = gridOf(bankBook(), "1002", BrowserLedgerMode::Detail);
    EXPECT_EQ(
        gridTexts(ledger),
        (std::vector<std::string>{
            "1|2024-01|1||" + blanks("期初余额") + "|||借|1,000.00",
            "2|2024-01|5|记-1|收货款|2,000.50||借|3,000.50", "3|2024-01|20|记-2|付房租||3,500.00|借|-499.50",
            "4|2024-01|||" + blanks("本月合计") + "|2,000.50|3,500.00|借|-499.50",
            "5|2024-01|||" + blanks("本年累计") + "|2,000.50|3,500.00|借|-499.50",
            "6|2024-03|2|记-9|收回|499.50||平|", "7|2024-03|31|12|大额|1,234,567.89||借|1,234,567.89",
            "8|2024-03|||" + blanks("本月合计") + "|1,235,067.39||借|1,234,567.89",
            "9|2024-03|||" + blanks("本年累计") + "|1,237,067.89|3,500.00|借|1,234,567.89", "10||||||||",
            "11||||||||", "12||||||||", "13||||||||"}));
    EXPECT_EQ(ledger.title.toStdString(), "银行存款  明细账");
    EXPECT_EQ(ledger.accountCaption.toStdString(), "科目名称：    1002  银行存款");
    EXPECT_FALSE(isTotalRow(ledger, 2));
    EXPECT_TRUE(isTotalRow(ledger, 3));
    EXPECT_TRUE(isTotalRow(ledger, 4));
    EXPECT_FALSE(isTotalRow(ledger, 0));
    EXPECT_FALSE(isTotalRow(ledger, 10));

    const auto voucher = voucherOfGridRow(ledger, 2);
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->date, QDate(2024, 1, 20));
    EXPECT_EQ(voucher->number, "记-2");
    EXPECT_EQ(voucherOfGridRow(ledger, 6)->number, "12");
    for (const int row : {0, 3, 4, 11, -1})
        EXPECT_FALSE(voucherOfGridRow(ledger, row).has_value()) << row;
}

TEST(GridLedger, GeneralLedgerShowsOpeningAndTotalRowsNumberedInTurn) {
    const GridLedger ledger = gridOf(bankBook(), "1002", BrowserLedgerMode::General);
    const std::vector<std::string> rows = gridTexts(ledger);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "1|2024-01|1||" + blanks("期初余额") + "|||借|1,000.00");
    EXPECT_EQ(rows[1], "2|2024-01|||" + blanks("本月合计") + "|2,000.50|3,500.00|借|-499.50");
    EXPECT_EQ(rows[4], "5|2024-03|||" + blanks("本年累计") + "|1,237,067.89|3,500.00|借|1,234,567.89");
    EXPECT_EQ(rows[8], "9||||||||");
    EXPECT_EQ(ledger.title.toStdString(), "银行存款  总分类账");
}

TEST(GridLedger, AnAccountWithoutOpeningAndLinesShowsTheFillersOnly) {
    const GridLedger empty =
        gridOf(Book({{1001, "库存现金"}, {1403, "原材料"}}, {{"2024-01-05", 1001, 10, {}}}), "1403",
               BrowserLedgerMode::Detail);
    EXPECT_EQ(gridTexts(empty),
              (std::vector<std::string>{"1||||||||", "2||||||||", "3||||||||", "4||||||||"}));
    EXPECT_EQ(empty.accountCaption.toStdString(), "科目名称：    1403  原材料");
}

// The grid always carries the balance of the years before the range, also when the account's next line
// lies in a later year of the range or nowhere in it.
TEST(GridLedger, TheBalanceIsBroughtForwardIntoANarrowerRange) {
    const Book book({{1122, "应收账款", "借"}}, {{"2023-11-05", 1122, 800, {}, "赊销", "记-3"},
                                                 {"2024-06-01", 1001, 1, {}, "他户", "记-1"},
                                                 {"2025-02-10", 1122, {}, 300, "收款", "记-4"}});
    const auto rangeOf = [&book](int start, int end) {
        std::vector<std::string> rows =
            gridTexts(gridOf(book, "1122", BrowserLedgerMode::Detail, ledgers::LedgerYearRange{start, end}));
        rows.resize(rows.size() - GridFillerRows);
        return rows;
    };
    EXPECT_EQ(rangeOf(2024, 2025),
              (std::vector<std::string>{"1|2024-01|1||" + blanks("期初余额") + "|||借|800.00",
                                        "2|2025-02|10|记-4|收款||300.00|借|500.00",
                                        "3|2025-02|||" + blanks("本月合计") + "||300.00|借|500.00",
                                        "4|2025-02|||" + blanks("本年累计") + "||300.00|借|500.00"}));
    EXPECT_EQ(rangeOf(2024, 2024),
              (std::vector<std::string>{"1|2024-01|1||" + blanks("期初余额") + "|||借|800.00"}));
    EXPECT_EQ(rangeOf(2025, 2025).front(), "1|2025-02|1||" + blanks("期初余额") + "|||借|800.00");
}

TEST(GridLedger, StandardAmountTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0.00"},           {"1234.5", "1,234.50"}, {"-1234567.891", "-1,234,567.89"}, {"0.125", "0.12"},
        {"999.995", "1,000.00"}, {"-50", "-50.00"},      {"100000", "100,000.00"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(standardAmountText(lanhe::testing::dec(value)).toStdString(), shown) << value;
}

TEST(GridLedger, ADataErrorOfTheVoucherSheetIsReportedNotSkipped) {
    const Book book({{1001, "库存现金"}}, {{"2024-01-05", 1001, "十元", {}}});
    const auto outcome = computeGridLedger(
        gridLedgerRequest(QStringLiteral("1001"), BrowserLedgerMode::Detail, {2024, 2024}), book.sources());
    const auto* error = std::get_if<workbook::DataError>(&outcome);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->row, 3);
    EXPECT_EQ(error->column, 6);
}

// A zero opening stands on the account's direction with its balance cell empty, and the running balance is
// kept exactly: two debits of 0.125 make 0.25, not the 0.24 of a balance rounded after each line.
TEST(GridLedger, ZeroOpeningOnTheAccountsSideAndAnExactRunningBalance) {
    const Book book({{1122, "应收账款", "借", 100, 100}, {2202, "应付账款", "贷", 60, 60}},
                    {{"2024-01-05", 1122, 0.125, {}, "赊销", "记-1"},
                     {"2024-01-06", 1122, 0.125, {}, "赊销", "记-2"},
                     {"2024-01-07", 1122, {}, 0.25, "收款", "记-3"}});
    std::vector<std::string> debit = gridTexts(gridOf(book, "1122", BrowserLedgerMode::Detail));
    debit.resize(debit.size() - GridFillerRows);
    EXPECT_EQ(debit,
              (std::vector<std::string>{
                  "1|2024-01|1||" + blanks("期初余额") + "|||借|", "2|2024-01|5|记-1|赊销|0.12||借|0.12",
                  "3|2024-01|6|记-2|赊销|0.12||借|0.25", "4|2024-01|7|记-3|收款||0.25|平|",
                  "5|2024-01|||" + blanks("本月合计") + "|0.25|0.25|平|",
                  "6|2024-01|||" + blanks("本年累计") + "|0.25|0.25|平|"}));
    EXPECT_EQ(gridTexts(gridOf(book, "2202", BrowserLedgerMode::General)).front(),
              "1|2024-01|1||" + blanks("期初余额") + "|||贷|");
}

}  // namespace
}  // namespace browsers
