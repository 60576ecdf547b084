// The grid ledger as the browser's grid shows it: nine columns of text, total rows, the general view,
// the balance brought forward into a narrower year range, and the voucher behind a line. On the sample
// account set the grid equals the sheet ledger of the books tab, row by row and figure by figure.
#include "browsers/account_browser/grid_ledger.h"

#include "ledger_fixture.h"
#include "ledgers/ledger_run.h"
#include "ledgers/ledger_source_sheets.h"
#include "ledgers/windows/account_list.h"
#include "ledgers/windows/books_tab_sheets.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "support/account_set_builder.h"
#include "templates/generator/account_set_workbook.h"

#include <gtest/gtest.h>

namespace browsers {
namespace {

using ledgers::testing::Book;
using ledgers::testing::ChartRow;
using ledgers::testing::VoucherLine;

// The opening and total rows have 20 blanks in front of their words in the 摘要 column; expected
// rows are put together with this so that the blanks are compared too.
std::string blanks(const char* word) {
    return std::string(20, ' ') + word;
}

// Computes a ledger for the book's whole span of years unless a range is given. A data error is
// recorded as a test failure and an empty ledger returned, so the calling test goes on and its own
// comparisons fail as well.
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
    // gridRowCount() also counts the blank filler rows below the ledger, which ledger.rows does
    // not hold, so the expected lists must end with them.
    for (int row = 0; row < gridRowCount(ledger); ++row) {
        QStringList cells;
        for (int column = 0; column < GridLedgerColumns; ++column)
            cells << gridCellText(ledger, row, column);
        rows.push_back(cells.join(u'|').toStdString());
    }
    return rows;
}

// The opening balance stands on the parent while the vouchers are booked on its two sub-accounts.
// February has no lines, one voucher number is a number and not text, and one amount has three
// decimals. It is built once and shared, so tests must not change it.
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
    // The balance runs 1,000.00 + 2,000.50 = 3,000.50, less 3,500 = -499.50, still under 借 with a
    // minus sign. Adding 499.50 gives zero, shown as 平 with no figure. February gets no total
    // rows. March sums to 1,235,067.391 and the year to 1,237,067.891; rounding happens only in
    // the text.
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
    // Row indexes start at 0 while the number in the first column starts at 1, so index 3 is the
    // row numbered 4, the January total. Index 10 is a filler.
    EXPECT_FALSE(isTotalRow(ledger, 2));
    EXPECT_TRUE(isTotalRow(ledger, 3));
    EXPECT_TRUE(isTotalRow(ledger, 4));
    EXPECT_FALSE(isTotalRow(ledger, 0));
    EXPECT_FALSE(isTotalRow(ledger, 10));

    const auto voucher = voucherOfGridRow(ledger, 2);
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->date, QDate(2024, 1, 20));
    EXPECT_EQ(voucher->number, "记-2");
    // A voucher number stored as the number 12 comes back as the text "12". The opening row, the
    // total rows, a filler and a negative index have no voucher behind them.
    EXPECT_EQ(voucherOfGridRow(ledger, 6)->number, "12");
    for (const int row : {0, 3, 4, 11, -1})
        EXPECT_FALSE(voucherOfGridRow(ledger, row).has_value()) << row;
}

TEST(GridLedger, GeneralLedgerShowsOpeningAndTotalRowsNumberedInTurn) {
    const GridLedger ledger = gridOf(bankBook(), "1002", BrowserLedgerMode::General);
    const std::vector<std::string> rows = gridTexts(ledger);
    // One opening row, two totals for each of January and March, and four fillers make nine. The
    // rows are numbered afresh, not with the numbers they have in the detail ledger.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "1|2024-01|1||" + blanks("期初余额") + "|||借|1,000.00");
    EXPECT_EQ(rows[1], "2|2024-01|||" + blanks("本月合计") + "|2,000.50|3,500.00|借|-499.50");
    EXPECT_EQ(rows[4], "5|2024-03|||" + blanks("本年累计") + "|1,237,067.89|3,500.00|借|1,234,567.89");
    EXPECT_EQ(rows[8], "9||||||||");
    EXPECT_EQ(ledger.title.toStdString(), "银行存款  总分类账");
}

TEST(GridLedger, AnAccountWithoutOpeningAndLinesShowsTheFillersOnly) {
    // The only voucher line belongs to 1001, so 1403 has nothing to list: not even an opening row
    // with zero appears, yet the caption still names the account.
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
    // 1122 has lines in 2023 and 2025 only. The 2024 line belongs to another account, so a range
    // starting in 2024 has vouchers but none for 1122.
    const Book book({{1122, "应收账款", "借"}}, {{"2023-11-05", 1122, 800, {}, "赊销", "记-3"},
                                                 {"2024-06-01", 1001, 1, {}, "他户", "记-1"},
                                                 {"2025-02-10", 1122, {}, 300, "收款", "记-4"}});
    const auto rangeOf = [&book](int start, int end) {
        std::vector<std::string> rows =
            gridTexts(gridOf(book, "1122", BrowserLedgerMode::Detail, ledgers::LedgerYearRange{start, end}));
        // Drops the fillers, so that the expected lists hold ledger rows only.
        rows.resize(rows.size() - GridFillerRows);
        return rows;
    };
    // The 800 booked in 2023 opens the range in 2024-01, although the next line comes more than a
    // year later. The receipt of 300 then leaves 500, and the totals count the 300 alone, not the
    // amount brought forward.
    EXPECT_EQ(rangeOf(2024, 2025),
              (std::vector<std::string>{"1|2024-01|1||" + blanks("期初余额") + "|||借|800.00",
                                        "2|2025-02|10|记-4|收款||300.00|借|500.00",
                                        "3|2025-02|||" + blanks("本月合计") + "||300.00|借|500.00",
                                        "4|2025-02|||" + blanks("本年累计") + "||300.00|借|500.00"}));
    EXPECT_EQ(rangeOf(2024, 2024),
              (std::vector<std::string>{"1|2024-01|1||" + blanks("期初余额") + "|||借|800.00"}));
    // With the range starting in 2025 the opening row is dated 2025-02, the month of the account's
    // line, and not January.
    EXPECT_EQ(rangeOf(2025, 2025).front(), "1|2025-02|1||" + blanks("期初余额") + "|||借|800.00");
}

TEST(GridLedger, StandardAmountTexts) {
    // An exact half goes to the even digit: 0.125 becomes 0.12, while 999.995 rounds up to
    // 1,000.00 because its second decimal, 9, is odd. The values are given as text so that the
    // halves are exact.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0.00"},           {"1234.5", "1,234.50"}, {"-1234567.891", "-1,234,567.89"}, {"0.125", "0.12"},
        {"999.995", "1,000.00"}, {"-50", "-50.00"},      {"100000", "100,000.00"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(standardAmountText(lanhe::testing::dec(value)).toStdString(), shown) << value;
}

TEST(GridLedger, ADataErrorOfTheVoucherSheetIsReportedNotSkipped) {
    // The text 十元 stands where the debit amount belongs. The whole computation must end in an
    // error that points to sheet row 3, column 6, and not treat the amount as zero.
    const Book book({{1001, "库存现金"}}, {{"2024-01-05", 1001, "十元", {}}});
    const auto outcome = computeGridLedger(
        gridLedgerRequest(QStringLiteral("1001"), BrowserLedgerMode::Detail, {2024, 2024}), book.sources());
    const auto* error = std::get_if<workbook::DataError>(&outcome);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->row, 3);
    EXPECT_EQ(error->column, 6);
}

// The sheet cell as the grid would show it.
QString sheetCellAsGridText(spreadsheet::Worksheet& sheet, int row, int column) {
    const spreadsheet::CellValue value = sheet.cell(row, column).value();
    // Columns 5, 6 and 8 hold amounts, and column 7 between them holds the balance direction. The
    // grid leaves a zero amount blank, so zero and empty cells both become empty text here; other
    // numbers go through the grid's own formatting. Text in an amount column is passed on
    // unchanged and would show up as a difference.
    if (column >= 5 && column != 7) {
        if (value.isEmpty() || !value.isNumber() || value.toNumber() == 0)
            return value.isNumber() || value.isEmpty() ? QString() : value.asText();
        return standardAmountText(*numeric::Decimal::fromDouble(value.toNumber()));
    }
    return value.asText();
}

// Every used account of the sample account set, detail and general: the grid's rows are the sheet's rows.
TEST(GridLedger, EqualsTheBooksTabSheetLedgerOnTheSampleAccountSet) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook =
        templates::generator::buildSampleWorkbook(application, QStringLiteral("x"));
    lanhe::Session session;
    lanhe::testing::registerSpreadsheet(session, application);
    ASSERT_TRUE(lanhe::AttachWorkbook(session));
    const lanhe::BindingState& binding = session.binding;
    // Both sides must cover the same years: the grid takes them from its request and the sheet
    // ledger from the session, so the full voucher range is stored once here and used for both.
    session.ledgerOptions.years = {binding.firstVoucherYear, binding.lastVoucherYear};
    ui::RecordingMessages messages;
    // Collects whatever the ledger builder reports during the run, so that the text can be shown
    // when a build fails and checked to be empty at the end.
    ui::ScopedMessageSink sink(messages);

    const spreadsheet::CellBlock chart = lanhe::readChartBlock(workbook);
    const lanhe::UsedAccounts used = lanhe::markUsedAccounts(chart, lanhe::readVoucherCodes(workbook));
    const auto sheets = ledgers::LedgerSourceSheets::viewFrom(workbook).value();
    const ledgers::LedgerSources sources =
        sheets.sources({binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth},
                       binding.currentUnitName);
    int compared = 0;
    for (int chartRow = 3; chartRow <= chart.rows(); ++chartRow) {
        if (!used.isUsed(chartRow))
            continue;
        const QString code = chart.at(chartRow, 1).asText();
        for (const BrowserLedgerMode mode : {BrowserLedgerMode::Detail, BrowserLedgerMode::General}) {
            SCOPED_TRACE(code.toStdString() + (mode == BrowserLedgerMode::General ? " general" : " detail"));
            auto outcome =
                computeGridLedger(gridLedgerRequest(code, mode, session.ledgerOptions.years), sources);
            ASSERT_TRUE(std::holds_alternative<GridLedger>(outcome));
            const GridLedger& grid = std::get<GridLedger>(outcome);

            // The builder reads the kind of ledger from the session and not from its arguments, so
            // the type has to be set before each run to match the grid's mode.
            session.ledgerOptions.type = mode == BrowserLedgerMode::General ? ledgers::LedgerType::General
                                                                            : ledgers::LedgerType::Detail;
            ASSERT_TRUE(ledgers::runLedgerBuilder(session, {code, std::nullopt, false}, {}))
                << messages.texts().join(u'\n').toStdString();
            // Looked up after the run, since each pass of the loop fills this sheet with another
            // ledger.
            spreadsheet::Worksheet& sheet = workbook.sheetNamed(QStringLiteral("明细账"));
            EXPECT_EQ(sheet.cell(1, 1).value().asText(), grid.title);
            const int lastRow = sheet.lastUsedRow(4);
            // The sheet has five rows above its first ledger row, so grid row 0 is sheet row 6,
            // and a ledger of nine rows ends in row 14. Comparing the counts first keeps a missing
            // or extra row from appearing as many wrong cells.
            ASSERT_EQ(lastRow - 5, static_cast<int>(grid.rows.size()));
            for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
                // Column 0, the grid's own row number, is left out; from 1 to 8 the grid and sheet
                // columns have the same index.
                for (int column = 1; column <= 8; ++column) {
                    ASSERT_EQ(gridCellText(grid, row, column), sheetCellAsGridText(sheet, row + 6, column))
                        << "row " << row + 6 << " column " << column;
                }
            }
            ++compared;
        }
    }
    // Guards against a loop that compares nothing. Each used account counts twice, once per mode,
    // so more than 20 means at least eleven accounts.
    EXPECT_GT(compared, 20);
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
}  // namespace browsers
