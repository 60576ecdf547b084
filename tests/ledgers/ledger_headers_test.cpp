// The texts above the rows, the account's names from the chart, and the codes and captions of the options.
#include "ledgers/ledger_headers.h"
#include "ledger_fixture.h"

#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

// One branch three levels deep, 1002 to 100201 to 10020101, and one account without sub-accounts.
// Currency and unit are set only where a header is expected to show them.
const std::vector<ChartRow> kChart = {
    {.code = 1002, .name = "银行存款", .currency = "美元"},
    {.code = 100201, .name = "工商银行", .p = 1},
    {.code = 10020101, .name = "基本户", .p = 1},
    {.code = 1405, .name = "库存商品", .unit = "件"},
};

// Runs the whole engine on a book without voucher lines, so the headers come from the chart, the
// span and the request alone.
TEST(LedgerHeaders, TextsOfEachFormat) {
    struct Case {
        const char* account;
        LedgerFormat format;
        LedgerType type;
        LedgerYearRange years;
        LedgerHeaders expected;
    };
    // The blanks belong to the expected text, as the headers are compared character by character.
    const QString amountUnit = QStringLiteral("               金额单位： 元   ");
    // The title names the top account of the branch, 银行存款 even for 10020101, while the account
    // line spells out the whole path. A period ending in the last voucher year stops at the last
    // voucher month, 2024年3月; one ending earlier runs to December, as in 2023年12月. The side header
    // is filled for the multi-column format only.
    const Case cases[] = {
        {"10020101",
         LedgerFormat::ThreeColumn,
         LedgerType::Detail,
         {2022, 2024},
         {QStringLiteral("银行存款  明细账"), QStringLiteral("核算单位： 澜禾商贸"),
          QStringLiteral("科目名称：    10020101  银行存款-工商银行-基本户"),
          QStringLiteral("期间： 2022年1月 至 2024年3月"), QStringLiteral("2022年"), QString(), QString()}},
        {"1002",
         LedgerFormat::MultiColumn,
         LedgerType::General,
         {2022, 2023},
         {QStringLiteral("银行存款  总分类账"), QStringLiteral("核算单位： 澜禾商贸"),
          QStringLiteral("科目名称：    1002  银行存款"), QStringLiteral("期间： 2022年1月 至 2023年12月"),
          QStringLiteral("2022年"), QString(), QStringLiteral("借方明细")}},
        {"1405",
         LedgerFormat::QuantityAmount,
         LedgerType::Detail,
         {2024, 2024},
         {QStringLiteral("库存商品  明细账"), QStringLiteral("核算单位： 澜禾商贸"),
          QStringLiteral("科目名称：    1405  库存商品"), QStringLiteral("期间： 2024年1月 至 2024年3月"),
          QStringLiteral("2024年"), QStringLiteral("计量单位： 件") + amountUnit, QString()}},
        // The general type plays no part on the quantity sheet.
        {"1405",
         LedgerFormat::QuantityAmount,
         LedgerType::General,
         {2024, 2024},
         {QStringLiteral("库存商品  明细账"), QStringLiteral("核算单位： 澜禾商贸"),
          QStringLiteral("科目名称：    1405  库存商品"), QStringLiteral("期间： 2024年1月 至 2024年3月"),
          QStringLiteral("2024年"), QStringLiteral("计量单位： 件") + amountUnit, QString()}},
        {"1002",
         LedgerFormat::ForeignCurrency,
         LedgerType::General,
         {2024, 2024},
         {QStringLiteral("银行存款  明细账"), QStringLiteral("核算单位： 澜禾商贸"),
          QStringLiteral("科目名称：    1002  银行存款"), QStringLiteral("期间： 2024年1月 至 2024年3月"),
          QStringLiteral("2024年"), QStringLiteral("外币币种： 美元") + amountUnit, QString()}},
    };
    Book book(kChart, {});
    // With no lines the book would assume January 2024, so the span is set by hand before any
    // request is made.
    book.span = VoucherSpan{2022, 2024, 3};
    for (const Case& c : cases) {
        LedgerRequest ask = request(book, c.account, c.format);
        ask.type = c.type;
        // Replaces the years that request() took from the span, 2022 to 2024, with those of the
        // case.
        ask.years = c.years;
        const LedgerHeaders headers = ledger(book, ask).headers;
        EXPECT_EQ(headers.title, c.expected.title);
        EXPECT_EQ(headers.unit, c.expected.unit);
        EXPECT_EQ(headers.account, c.expected.account);
        EXPECT_EQ(headers.period, c.expected.period);
        EXPECT_EQ(headers.startYear, c.expected.startYear);
        EXPECT_EQ(headers.unitOrCurrency, c.expected.unitOrCurrency);
        EXPECT_EQ(headers.sideHeader, c.expected.sideHeader);
    }
}

// The item follows the account title on a detail ledger of "明细账" only, whoever asked for it (a hotkey
// included); the quantity sheet names the account alone.
TEST(LedgerHeaders, TheItemShowsOnTheDetailLedgerOnly) {
    // The account is built by hand and ledgerHeaders is called directly, so neither a chart nor an
    // item list is needed.
    LedgerAccount account;
    account.code = QStringLiteral("1122");
    account.title = QStringLiteral("1122  应收账款");
    LedgerSources sources;
    // The sources hold only the span, which the period text depends on.
    sources.voucherSpan = VoucherSpan{2024, 2024, 3};
    LedgerRequest ask;
    ask.years = {2024, 2024};
    ask.auxMode = AuxLedgerMode::PerAccountAuxLedger;
    ask.auxItem = AuxItemSelection{QStringLiteral("201"), QStringLiteral("201    客户甲")};
    // Four blanks follow the colon here, but only one when the item is shown; the two forms differ
    // in more than the bracketed item.
    const QString plain = QStringLiteral("科目名称：    1122  应收账款");
    const struct {
        LedgerFormat format;
        LedgerType type;
        QString account;
    } cases[] = {
        {LedgerFormat::ThreeColumn, LedgerType::Detail,
         QStringLiteral("科目名称： 1122  应收账款【201    客户甲】")},
        {LedgerFormat::ThreeColumn, LedgerType::General, plain},
        {LedgerFormat::QuantityAmount, LedgerType::Detail, plain},
        {LedgerFormat::ForeignCurrency, LedgerType::Detail, plain},
    };
    for (const auto& c : cases) {
        ask.type = c.type;
        // Format and type are passed as arguments of their own beside the request. Only ask.type
        // follows the case; ask.format keeps its default throughout.
        EXPECT_EQ(ledgerHeaders(ask, c.format, c.type, false, account, sources, true).account, c.account)
            << static_cast<int>(c.format);
    }
}

// Reads accounts straight from the chart view. If the reader returned an error instead, std::get
// would throw and the test would fail there.
TEST(LedgerAccountFacts, BranchSubAccountsAndNames) {
    const Book book(kChart, {});
    const auto parent =
        std::get<LedgerAccount>(readLedgerAccount(workbook::SheetView(book.chart), QStringLiteral("1002")));
    EXPECT_TRUE(parent.hasSubAccounts);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(parent.directSubAccounts.size(), 1u);  // the grandchild is no key
    EXPECT_EQ(parent.directSubAccounts[0].code, QStringLiteral("100201"));
    EXPECT_EQ(parent.currency, QStringLiteral("美元"));
    const auto leaf = std::get<LedgerAccount>(
        readLedgerAccount(workbook::SheetView(book.chart), QStringLiteral("10020101")));
    EXPECT_FALSE(leaf.hasSubAccounts);
    // The branch name is that of the top account, 1002, and not of the direct parent 100201.
    EXPECT_EQ(leaf.branchName, QStringLiteral("银行存款"));
    // No row of kChart gives a direction, so this rests on the default 借 in ChartRow.
    EXPECT_EQ(leaf.direction, workbook::BalanceDirection::Debit);
}

// The leading blanks are part of a kind's text, both when it is written and when it is read back.
TEST(LedgerRowKinds, TextsAreComparedWhole) {
    // Four characters of caption and twenty blanks before them; the quantity sheet style below has
    // only eight.
    EXPECT_EQ(rowKindText(LedgerRowKind::MonthTotal).size(), 24);
    EXPECT_EQ(rowKindText(LedgerRowKind::YearTotal, RowKindTextStyle::QuantitySheet), u"        本年累计");
    EXPECT_TRUE(rowKindText(LedgerRowKind::VoucherLine).isEmpty());
    EXPECT_EQ(rowKindFromText(u"                    期初余额"), LedgerRowKind::Opening);
    // The eight-blank form is recognised without naming a style, so rows of either sheet can be
    // read back.
    EXPECT_EQ(rowKindFromText(u"        本月合计"), LedgerRowKind::MonthTotal);
    // Neither a bare caption nor one with three blanks counts. A summary typed by a user as 本月合计
    // is therefore not mistaken for a total row.
    EXPECT_EQ(rowKindFromText(u"本月合计"), std::nullopt);
    EXPECT_EQ(rowKindFromText(u"   本月合计"), std::nullopt);
    // The month is padded to two digits, which makes keys sort by time when compared as text.
    EXPECT_EQ(periodKey(2024, 3), QStringLiteral("2024-03"));
    EXPECT_EQ(periodYear(u"2024-03"), 2024);
}

TEST(LedgerCodes, CaptionsAndSheets) {
    EXPECT_EQ(ledgerFormatCaption(LedgerFormat::QuantityAmount), QStringLiteral("格式： 数量金额式"));
    // The number 9 in a format cell ends up as the three-column format instead of an error.
    EXPECT_EQ(ledgerFormatCaption(workbook::ledgerFormatFromCell(spreadsheet::CellValue::number(9))),
              QStringLiteral("格式： 三栏式"));
    EXPECT_EQ(ledgerTypeCaption(LedgerType::General), u"类型： 总账");
    EXPECT_EQ(auxLedgerModeCaption(auxLedgerModeFromCode(3)), u"辅助核算： 全部科目");
    EXPECT_EQ(auxLedgerModeFromCode(0), AuxLedgerMode::NoAuxLedger);
    EXPECT_EQ(multiColumnSideFromCode(7), MultiColumnSide::DebitDetailOnly);
    // The foreign-currency format goes to the sheet named for quantities and amounts; it has no
    // sheet name of its own.
    EXPECT_EQ(ledgerSheetName(LedgerFormat::ForeignCurrency), u"数量金额明细账");
    EXPECT_EQ(ledgerTemplateName(LedgerFormat::MultiColumn), u"明细账模板");
    // The code is what stands before the ≡ sign, without the blanks around it. An entry without
    // the sign is taken whole.
    EXPECT_EQ(accountCodeOfEntry(u"1405    ≡    库存商品"), QStringLiteral("1405"));
    EXPECT_EQ(accountCodeOfEntry(u"1001"), QStringLiteral("1001"));
}

// A view is asked for sheet addresses and subtracts its own start: with the copy at B3, sheet cell
// (4, 3) is block cell (4 - 3 + 1, 3 - 2 + 1) = (2, 2).
TEST(SheetViews, AddressBySheetRowWhereverTheCopyBegins) {
    spreadsheet::CellBlock block(2, 2);
    block.at(1, 1) = spreadsheet::CellValue::number(7);
    block.at(2, 2) = spreadsheet::CellValue::number(8);
    const workbook::SheetView view(block, 3, 2);  // the copy starts at B3
    EXPECT_EQ(view.at(3, 2).toNumber(), 7);
    EXPECT_EQ(view.at(4, 3).toNumber(), 8);
    // Row 2 lies above the copy and column 1 to its left; both read as empty cells, so callers may
    // ask for addresses outside the copy.
    EXPECT_TRUE(view.at(2, 2).isEmpty());
    EXPECT_TRUE(view.at(3, 1).isEmpty());
    // Two rows starting at row 3 end at 3 + 2 - 1 = 4.
    EXPECT_EQ(view.lastRow(), 4);
    // A default view ends before it begins, so a loop from firstRow() to lastRow() does not run at
    // all.
    EXPECT_LT(workbook::SheetView().lastRow(), workbook::SheetView().firstRow());
}

}  // namespace
}  // namespace ledgers::testing
