// The multi-column ledger on "明细账": the template's three key columns fitted to the sub-accounts, their
// titles, amounts and merged side header, and the fall-back to three columns for an account without
// sub-accounts.
#include "ledger_workbook.h"
#include "ledgers/ledger_sheet_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using spreadsheet::RangeAddress;
using ::testing::ElementsAre;

// Builds ledgers in a test workbook and reads back cells, merges, fills, widths and print areas. A
// chart for account 1002 with a chosen number of sub-accounts and a few voucher lines make a Book,
// a LedgerWorkbook wraps it, and a request yields the sheet to inspect. Titles stand in row 5 and
// the ledger's rows start at row 6. Key columns start at column 9, so the last key is at 8 plus
// the number of sub-accounts. Two tests call buildLedgerSheet directly because they need its
// outcome as well as the sheet.
std::vector<ChartRow> bankChart(int subAccounts) {
    // The account keeps its own opening of 300 whatever the number of sub-accounts, so the
    // expected balances do not change with the number of keys.
    std::vector<ChartRow> chart = {{.code = 1002, .name = "银行存款", .p = 300}};
    static const char* const names[] = {"工商银行", "建设银行", "农业银行", "中国银行"};
    for (int sub = 1; sub <= subAccounts; ++sub) {
        // Adding to 100200 keeps the code under 1002 up to 99 sub-accounts; the hundredth would be
        // 100300. From the fifth on, the sub-accounts share one name, so a title no longer
        // identifies its column.
        ChartRow row{.code = 100200 + sub, .name = sub <= 4 ? names[sub - 1] : "其他银行"};
        if (sub == 1)
            row.p = 100;
        if (sub == 2)
            row.p = 200;
        chart.push_back(row);
        // The grandchild repeats its parent's opening of 100. The first key is expected to show
        // 100 and not 200, so the two must not be added together.
        if (sub == 1)
            chart.push_back({.code = 10020101, .name = "基本户", .p = 100});
    }
    chart.push_back({.code = 6001, .name = "主营业务收入", .direction = "贷"});
    return chart;
}

// A grandchild's line counts under its parent's key; a credit-only line leaves its key cell empty on the
// debit side.
const std::vector<VoucherLine> kLines = {
    {.date = "2024-01-05", .code = 10020101, .debit = 50},
    {.date = "2024-01-06", .code = 100203, .credit = 30},
    {.date = "2024-01-07", .code = 100202, .debit = 20},
};

// The default side shows debits alone, so a test that names no side must expect credit lines to
// leave their key cells blank.
LedgerRequest multiColumn(const Book& book, MultiColumnSide side = MultiColumnSide::DebitDetailOnly) {
    LedgerRequest ask = request(book, "1002", LedgerFormat::MultiColumn);
    ask.side = side;
    return ask;
}

TEST(MultiColumnSheet, FourKeysAddAColumnAndShareTheSideHeader) {
    const Book book(bankChart(4), kLines);
    LedgerWorkbook workbook(book);
    spreadsheet::Worksheet& sheet = workbook.build(multiColumn(book));

    // Rows 5 to 11 are the titles, the opening, three voucher lines, and the month and year
    // totals. Blank and 0 differ: a voucher line leaves the keys it does not touch empty, while
    // the opening and the totals write 0.
    EXPECT_THAT(rowTexts(sheet, {5, 9, 11, 12}), ElementsAre("工商银行|建设银行|农业银行|中国银行",  //
                                                             "100|200|0|0",                          //
                                                             "50|||",                                //
                                                             "|||",                                  //
                                                             "|20||",                                //
                                                             "50|20|0|0",                            //
                                                             "50|20|0|0"));
    // 300 + 50 - 30 + 20 = 340. The credit of 30 counts in the balance although no key column
    // shows it.
    EXPECT_EQ(cellText(sheet, 10, 8), "340");
    EXPECT_EQ(cellText(sheet, 4, 9), "借方明细");
    EXPECT_EQ(sheet.formatting().mergeArea({4, 9}), (RangeAddress{4, 9, 4, 12}));
    EXPECT_EQ(sheet.formatting().format({4, 9}).horizontal, spreadsheet::HorizontalAlignment::Center);
    // The area reaches the fourth key, 8 + 4 = 12. It runs to row 21 although this ledger ends at
    // row 11.
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, 12}));
    // The added column looks like the template's key columns; the marked rows are filled to the last key.
    const spreadsheet::CellFormat keyLook = sheet.formatting().format({7, 9});
    EXPECT_EQ(sheet.formatting().format({7, 12}).numberFormat, keyLook.numberFormat);
    EXPECT_EQ(sheet.formatting().format({7, 12}).borders, keyLook.borders);
    EXPECT_EQ(sheet.structure().columnWidth(12), sheet.structure().columnWidth(9));
    EXPECT_EQ(sheet.formatting().format({10, 12}).fillColor, sheet_layout::MarkedRowFill);
    EXPECT_EQ(cellText(sheet, 7, 13), "") << "no tips beside key columns";
}

TEST(MultiColumnSheet, KeyColumnsFollowTheNumberOfSubAccountsAndTheSide) {
    struct Case {
        const char* name;
        int subAccounts;
        MultiColumnSide side;
        const char* header;
        std::vector<std::string> keyRows;  // titles, opening, the two lines, month and year totals
    };
    // Both lines fall under 100201, one of them through the grandchild, so the first key gets a
    // debit of 50 and a credit of 30: 50 on the debit side, 30 on the credit side, 50 - 30 = 20
    // with both. Credit detail also reverses the openings, so 100 reads -100.
    const Case cases[] = {
        {"one key",
         1,
         MultiColumnSide::DebitDetailOnly,
         "借方明细",
         {"工商银行", "100", "50", "", "50", "50"}},
        {"two keys on the credit side",
         2,
         MultiColumnSide::CreditDetailOnly,
         "贷方明细",
         {"工商银行|建设银行", "-100|-200", "|", "30|", "30|0", "30|0"}},
        {"three keys, both sides",
         3,
         MultiColumnSide::BothSidesCreditNegative,
         "借方明细（贷方以负数列示）",
         {"工商银行|建设银行|农业银行", "100|200|0", "50||", "-30||", "20|0|0", "20|0|0"}},
    };
    const std::vector<VoucherLine> lines = {{.date = "2024-01-05", .code = 10020101, .debit = 50},
                                            {.date = "2024-01-06", .code = 100201, .credit = 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Book book(bankChart(c.subAccounts), lines);
        LedgerWorkbook workbook(book);
        spreadsheet::Worksheet& sheet = workbook.build(multiColumn(book, c.side));
        const int lastKey = 8 + c.subAccounts;
        EXPECT_EQ(rowTexts(sheet, {5, 9, 10, lastKey}), c.keyRows);
        // 300 + 50 - 30 = 320 in each case: the side changes the key columns and leaves the
        // balance alone.
        EXPECT_EQ(cellText(sheet, 9, 8), "320");
        EXPECT_EQ(cellText(sheet, 4, 9), c.header);
        // With one key this is column 10, where a title left over from the template's second key
        // column would show.
        EXPECT_EQ(cellText(sheet, 5, lastKey + 1), "");
        EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, lastKey}));
    }
}

// Starting from the template's three key columns, 55 keys need 52 more and end at column 63.
TEST(MultiColumnSheet, NoCapOnTheNumberOfKeys) {
    const Book book(bankChart(55), kLines);
    LedgerWorkbook workbook(book);
    spreadsheet::Worksheet& sheet = workbook.build(multiColumn(book));
    const int lastKey = 8 + 55;
    EXPECT_EQ(cellText(sheet, 5, lastKey), "其他银行");
    EXPECT_EQ(cellText(sheet, 6, lastKey), "0");
    EXPECT_EQ(sheet.formatting().mergeArea({4, 9}), (RangeAddress{4, 9, 4, lastKey}));
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, lastKey}));
}

TEST(MultiColumnSheet, GeneralLedgerGetsTheHeaderButNoKeyAmounts) {
    const Book book(bankChart(4), kLines);
    LedgerWorkbook workbook(book);
    LedgerRequest ask = multiColumn(book);
    // Only the type changes; the format stays multi-column. The side header in row 4 therefore
    // remains, while the title turns into that of a general ledger.
    ask.type = LedgerType::General;
    spreadsheet::Worksheet& sheet = workbook.build(ask);
    EXPECT_EQ(cellText(sheet, 4, 9), "借方明细");
    EXPECT_THAT(rowTexts(sheet, {5, 9, 6, 12}), ElementsAre("|||", "|||"));
    EXPECT_EQ(cellText(sheet, 1, 1), "银行存款  总分类账");
    // A general ledger prints A to H, whatever the multi-column header beside it.
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, 8}));
}

TEST(MultiColumnSheet, AccountWithoutSubAccountsGetsAThreeColumnLedger) {
    const Book book(bankChart(4), {{.date = "2024-01-05", .code = 6001, .credit = 70}});
    LedgerWorkbook workbook(book);
    LedgerRequest ask = request(book, "6001", LedgerFormat::MultiColumn);
    // The outcome reports the format really used, which here differs from the one requested.
    const LedgerSheetOutcome outcome = buildLedgerSheet(*workbook.workbook, workbook.job(ask));
    ASSERT_TRUE(outcome) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.format, LedgerFormat::ThreeColumn);
    spreadsheet::Worksheet& sheet = workbook.sheet(QStringLiteral("明细账"));
    // The account has no opening, so the voucher line takes the first ledger row, and its credit
    // stands in column 6.
    EXPECT_EQ(cellText(sheet, 6, 6), "70");
    EXPECT_EQ(cellText(sheet, 4, 9), "");
    EXPECT_EQ(cellText(sheet, 7, 12), "   小提示:");
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, 8}));
}

TEST(MultiColumnSheet, FailureWhileWritingKeepsThePreviousLedger) {
    const Book book(bankChart(4), kLines);
    LedgerWorkbook workbook(book);
    // A previous ledger the user keeps, and a template the key columns cannot be inserted into.
    workbook.build(request(book, "6001"));
    // This copy has to be taken before the failing build, as the same range is compared with it
    // afterwards.
    const std::vector<std::string> previous =
        rowTexts(workbook.sheet(QStringLiteral("明细账")), {1, 1, 8, 8});
    spreadsheet::Worksheet& templateSheet = workbook.sheet(QStringLiteral("明细账模板"));
    // Four keys need one inserted column, which would push this text off the end of the sheet. Up
    // to three keys need no insertion, so the case depends on bankChart(4).
    templateSheet.cell(1, spreadsheet::kMaxColumns).setValue(QStringLiteral("占位"));

    const LedgerSheetOutcome outcome = buildLedgerSheet(*workbook.workbook, workbook.job(multiColumn(book)));
    EXPECT_FALSE(outcome);
    EXPECT_THAT(outcome.failure.toStdString(), ::testing::StartsWith("提示：生成“明细账”时出错："));
    EXPECT_EQ(rowTexts(workbook.sheet(QStringLiteral("明细账")), {1, 1, 8, 8}), previous);
    // filter keeps each name containing the text, so both templates are listed too, and a
    // half-built sheet left behind under such a name would make the comparison fail.
    EXPECT_EQ(workbook.sheetNames().filter(QStringLiteral("明细账")),
              QStringList({QStringLiteral("明细账"), QStringLiteral("明细账模板"),
                           QStringLiteral("数量金额明细账模板")}));
    EXPECT_EQ(templateSheet.visibility(), spreadsheet::SheetVisibility::Hidden);
}

}  // namespace
}  // namespace ledgers::testing
