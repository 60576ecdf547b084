// "数量金额明细账": the quantity-amount and foreign-currency ledgers, their captions, rates, marked rows,
// print area and column widths.
#include "ledger_workbook.h"
#include "ledgers/ledger_sheet_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using spreadsheet::RangeAddress;
using ::testing::ElementsAre;

// Builds quantity-amount and foreign-currency ledgers and checks their figures, captions, fills,
// print area and column widths. Both formats use one sheet of fourteen columns: debit, credit and
// balance each take a count, a price or rate, and an amount, with the direction standing before
// the balance. The tests pair kChart with their own voucher lines, and the request picks account
// and format. Opening and total rows carry their words behind eight blanks, so expected rows must
// get those words through this helper to match.
std::string marked(const char* word) {
    return std::string(8, ' ') + word;
}

// 1002 opens with 700 for 100 in foreign currency, a rate of 7, and 1405 with 1000 for 100 pieces,
// a price of 10. Later balance rates and prices build on these, so a changed opening alters the
// expected rows.
const std::vector<ChartRow> kChart = {
    {.code = 1002, .name = "银行存款", .p = 700, .r = 100, .currency = "美元"},
    {.code = 1405, .name = "库存商品", .p = 1000, .t = 100, .unit = "件"},
};

TEST(QuantitySheet, QuantityAmountLedgerWithItsPrices) {
    // The second line's price column says 11, which the sheet shows as it stands.
    const Book book(kChart, {{.date = "2024-01-05", .code = 1405, .debit = 500, .quantityDebit = 50},
                             {.date = "2024-01-20",
                              .code = 1405,
                              .credit = 330,
                              .summary = "出库",
                              .number = "记-2",
                              .quantityCredit = 30,
                              .price = 11}});
    LedgerWorkbook workbook(book);
    spreadsheet::Worksheet& sheet = workbook.build(request(book, "1405", LedgerFormat::QuantityAmount));

    EXPECT_EQ(sheet.name(), QStringLiteral("数量金额明细账"));
    // The first line gives no price, so the sheet shows 500 / 50 = 10. That leaves 150 pieces at
    // 1500; taking out 30 for 330 leaves 120 at 1170, and 1170 / 120 = 9.75.
    EXPECT_THAT(rowTexts(sheet, {6, 1, 10, 14}),
                ElementsAre("2024-01|1||" + marked("期初余额") + "|||||||借|100|10|1000",
                            "2024-01|5|记-1|摘要|50|10|500||||借|150|10|1500",
                            "2024-01|20|记-2|出库||||30|11|330|借|120|9.75|1170",
                            "2024-01|||" + marked("本月合计") + "|50|10|500|30|11|330|借|120|9.75|1170",
                            "2024-01|||" + marked("本年累计") + "|50|10|500|30|11|330|借|120|9.75|1170"));
    EXPECT_EQ(cellText(sheet, 1, 1), "库存商品  明细账");
    EXPECT_EQ(cellText(sheet, 3, 1), "科目名称：    1405  库存商品");
    EXPECT_EQ(cellText(sheet, 3, 7), "期间： 2024年1月 至 2024年1月");
    EXPECT_EQ(cellText(sheet, 3, 14), "计量单位： 件               金额单位： 元   ");
    EXPECT_EQ(cellText(sheet, 5, 5), "数量");
    EXPECT_EQ(cellText(sheet, 5, 13), "单价");
    // These are the opening and the two totals. Checking column 14 shows that the fill reaches the
    // last column.
    for (const int row : {6, 9, 10})
        EXPECT_EQ(sheet.formatting().format({row, 14}).fillColor, sheet_layout::MarkedRowFill) << row;
    EXPECT_NE(sheet.formatting().format({7, 1}).fillColor, sheet_layout::MarkedRowFill);
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, 14}));
    EXPECT_TRUE(sheet.isActive());
    // "明细账" is left alone by a quantity ledger.
    EXPECT_EQ(workbook.workbook->findSheet(QStringLiteral("明细账")), nullptr);
}

TEST(QuantitySheet, ForeignCurrencyLedgerWithItsRates) {
    // February has credits only: its month total has no debit rate.
    const Book book(kChart, {{.date = "2024-01-05", .code = 1002, .debit = 720, .foreignDebit = 100},
                             {.date = "2024-01-20", .code = 1002, .credit = 355, .foreignCredit = 50},
                             {.date = "2024-02-03", .code = 1002, .credit = 71, .foreignCredit = 10}});
    LedgerWorkbook workbook(book);
    spreadsheet::Worksheet& sheet = workbook.build(request(book, "1002", LedgerFormat::ForeignCurrency));

    // The balance rate is worked out anew from the amounts: (700 + 720) / (100 + 100) = 7.1. Both
    // credits are at 7.1 too, so it stays there down to 994 / 140. February's month total has a
    // debit of 0 and nothing to divide by, so its rate is blank, while the year total still has
    // January's 720 / 100 = 7.2.
    EXPECT_THAT(rowTexts(sheet, {6, 1, 13, 14}),
                ElementsAre("2024-01|1||" + marked("期初余额") + "|||||||借|100|7|700",
                            "2024-01|5|记-1|摘要|100|7.2|720||||借|200|7.1|1420",
                            "2024-01|20|记-1|摘要||||50|7.1|355|借|150|7.1|1065",
                            "2024-01|||" + marked("本月合计") + "|100|7.2|720|50|7.1|355|借|150|7.1|1065",
                            "2024-01|||" + marked("本年累计") + "|100|7.2|720|50|7.1|355|借|150|7.1|1065",
                            "2024-02|3|记-1|摘要||||10|7.1|71|借|140|7.1|994",
                            "2024-02|||" + marked("本月合计") + "|0||0|10|7.1|71|借|140|7.1|994",
                            "2024-02|||" + marked("本年累计") + "|100|7.2|720|60|7.1|426|借|140|7.1|994"));
    EXPECT_EQ(cellText(sheet, 3, 14), "外币币种： 美元               金额单位： 元   ");
    // The empty text is column 11, the direction, which has no title in this row.
    EXPECT_THAT(rowTexts(sheet, {5, 5, 5, 14}),
                ElementsAre("外币金额|汇率|本币金额|外币金额|汇率|本币金额||外币金额|汇率|本币金额"));
}

TEST(QuantitySheet, CountColumnsNeverNarrowerAndPriceColumnsNeverWiderThanNine) {
    struct Case {
        const char* name;
        double quantity;
        double price;
        bool quantityWide;  // the quantity column grows past nine
    };
    for (const Case& c :
         {Case{"short figures", 5, 2, false}, Case{"long figures", 1234567.5, 123456.7891, true}}) {
        SCOPED_TRACE(c.name);
        // The long figures do not multiply to the debit of 10. The price is given with the line,
        // so the case can set each column's width freely.
        const Book book(kChart, {{.date = "2024-01-05",
                                  .code = 1405,
                                  .debit = 10,
                                  .quantityDebit = c.quantity,
                                  .price = c.price}});
        LedgerWorkbook workbook(book);
        spreadsheet::Worksheet& sheet = workbook.build(request(book, "1405", LedgerFormat::QuantityAmount));
        const spreadsheet::SheetStructure& columns = sheet.structure();
        for (const int column : sheet_layout::QuantityCountColumns)
            EXPECT_GE(columns.columnWidth(column), sheet_layout::QuantityColumnWidth) << column;
        for (const int column : sheet_layout::QuantityPriceColumns)
            EXPECT_LE(columns.columnWidth(column), sheet_layout::QuantityColumnWidth) << column;
        // Column 5 is the debit quantity, the one count column the line fills directly.
        EXPECT_EQ(columns.columnWidth(5) > sheet_layout::QuantityColumnWidth, c.quantityWide);
        // quantityWide also selects the width expected of F, because the long quantity and the
        // long price come in the same case. A case with only one of them long would need a
        // separate field for F.
        EXPECT_EQ(columns.columnWidth(6), c.quantityWide ? 9 : 5)
            << "F fits 2.00, or stops at nine for a long price";
    }
}

}  // namespace
}  // namespace ledgers::testing
