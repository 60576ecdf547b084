// The earlier three-column builder and the backup builder: the books tab's engine and writers under their
// own profiles: what sets each apart (the tip cell, the quick-jump list, the earlier builder's opening in
// January of the start year and its multi-column ledger without key columns) and the faults neither repeats.
// Their runs are in ledger_run_test.cpp, their rows on the sample account set in sample_ledgers_test.cpp.
#include "ledger_workbook.h"
#include "ledgers/ledger_builder_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;

const char* const kTip = "鼠标选中凭证号列，可以自动打开对应凭证。";

const std::vector<ChartRow> kChart = {
    {.code = 1002, .name = "银行存款", .p = 1000},
    {.code = 100201, .name = "工商银行", .p = 1000},
    {.code = 1122, .name = "应收账款", .p = 300, .auxClass = "1"},
    {.code = 6001, .name = "主营业务收入", .direction = "贷"},
};

const std::vector<VoucherLine> kLines = {
    {.date = "2024-01-05", .code = 100201, .debit = 200, .number = "记-1"},
    {.date = "2024-02-10", .code = 100201, .credit = 1200, .number = "记-2"},
    {.date = "2024-02-20", .code = 100201, .debit = 50, .number = "记-3"},
    {.date = "2024-03-09", .code = 1122, .debit = 80, .number = "记-4", .item = "101"},
    {.date = "2024-03-10", .code = 1122, .debit = 30, .number = "记-5", .item = "102"},
};

struct Builder {
    const char* name;
    LedgerBuilderProfile profile;
};

const Builder kBooksTab{"books tab", LedgerBuilderProfile::booksTab()};
const Builder kBackup{"backup", LedgerBuilderProfile::backupBuilder()};
const Builder kEarlier{"earlier", LedgerBuilderProfile::earlierBuilder()};

spreadsheet::Worksheet& buildWith(LedgerWorkbook& workbook, const Builder& builder, LedgerRequest request) {
    request.variant = builder.profile.variant;
    LedgerSheetJob job = workbook.job(request);
    job.look = builder.profile.look;
    const LedgerSheetOutcome outcome = buildLedgerSheet(*workbook.workbook, job);
    EXPECT_TRUE(outcome) << outcome.failure.toStdString();
    return workbook.sheet(outcome.sheetName);
}

TEST(EarlierAndBackupBuilders, TipCellAndQuickJumpListOfEachBuilder) {
    const Book book(kChart, kLines);
    struct Case {
        const Builder* builder;
        LedgerYearRange years;
        LedgerType type;
        std::string j8;
        std::string l7;  // the first line of the books tab's tip block
        std::vector<std::string> quickJump;
    };
    const std::vector<std::string> list = {"快速直达", "2024-01", "2024-02", "最 后", ""};
    const std::vector<std::string> none = {"", "", "", "", ""};
    const Case cases[] = {
        // The books tab: the tip block, and a quick-jump list only for a ledger reaching row 50.
        {&kBooksTab, {2024, 2024}, LedgerType::Detail, "", "   小提示:", none},
        // The two others: the one-line tip in J8, and the list on every three-column detail ledger.
        {&kBackup, {2024, 2024}, LedgerType::Detail, kTip, "", list},
        {&kEarlier, {2024, 2024}, LedgerType::Detail, kTip, "", list},
        // A year range other than the voucher years carries no tip; the list stays.
        {&kBackup, {2023, 2024}, LedgerType::Detail, "", "", list},
        // The earlier builder dates its opening in January of the start year, a period of its own.
        {&kEarlier,
         {2023, 2024},
         LedgerType::Detail,
         "",
         "",
         {"快速直达", "2023-01", "2024-01", "2024-02", "最 后"}},
        // A general ledger has neither.
        {&kBackup, {2024, 2024}, LedgerType::General, "", "", none},
        {&kEarlier, {2024, 2024}, LedgerType::General, "", "", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.builder->name) + " " + std::to_string(c.years.startYear));
        LedgerWorkbook workbook(book);
        LedgerRequest ask = request(book, "100201");
        ask.years = c.years;
        ask.type = c.type;
        spreadsheet::Worksheet& sheet = buildWith(workbook, *c.builder, ask);
        EXPECT_EQ(cellText(sheet, 8, 10), c.j8);
        EXPECT_EQ(cellText(sheet, 7, 12), c.l7);
        EXPECT_EQ(rowTexts(sheet, {4, 11, 8, 11}), c.quickJump);
    }
}

TEST(EarlierAndBackupBuilders, QuickJumpListOfAnEmptyLedgerLeadsToRowSix) {
    const Book book(kChart, kLines);
    LedgerWorkbook workbook(book);
    spreadsheet::Worksheet& sheet = buildWith(workbook, kBackup, request(book, "6001"));
    EXPECT_EQ(cellText(sheet, 6, 1), "");
    EXPECT_THAT(rowTexts(sheet, {4, 11, 6, 11}), ElementsAre("快速直达", "最 后", ""));
    ASSERT_EQ(sheet.objects().hyperlinks().size(), 1u);
    EXPECT_EQ(sheet.objects().hyperlinks().front().subAddress, QStringLiteral("明细账!A6"));
}

// The earlier builder keeps a multi-column request as it is: columns A to H, the template's three key
// columns untouched, no quick-jump list. The backup builder falls back to three columns for an account
// without sub-accounts and lists the sub-accounts of any other.
TEST(EarlierAndBackupBuilders, MultiColumnRequestOfEachBuilder) {
    const Book book(kChart, kLines);
    struct Case {
        const Builder* builder;
        const char* account;
        LedgerFormat built;
        double widthOfI;  // 13 while the template's key columns stand, 2 once they are gone
        std::string i5;   // the first key column's title
        std::string k4;
        std::string j8;  // the tip goes with a column count of 8
    };
    const Case cases[] = {
        {&kEarlier, "1002", LedgerFormat::MultiColumn, 13, "", "", kTip},
        {&kEarlier, "100201", LedgerFormat::MultiColumn, 13, "", "", kTip},
        {&kBackup, "1002", LedgerFormat::MultiColumn, 13, "工商银行", "", ""},
        {&kBackup, "100201", LedgerFormat::ThreeColumn, 2, "", "快速直达", kTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.builder->name) + " " + c.account);
        LedgerWorkbook workbook(book);
        LedgerRequest ask = request(book, c.account, LedgerFormat::MultiColumn);
        ask.variant = c.builder->profile.variant;
        LedgerSheetJob job = workbook.job(ask);
        job.look = c.builder->profile.look;
        const LedgerSheetOutcome outcome = buildLedgerSheet(*workbook.workbook, job);
        ASSERT_TRUE(outcome) << outcome.failure.toStdString();
        EXPECT_EQ(outcome.format, c.built);
        spreadsheet::Worksheet& sheet = workbook.sheet(QStringLiteral("明细账"));
        EXPECT_EQ(sheet.structure().columnWidth(9), c.widthOfI);
        if (c.built == LedgerFormat::MultiColumn) {
            EXPECT_EQ(cellText(sheet, 5, 9), c.i5);
        }
        EXPECT_EQ(cellText(sheet, 4, 11), c.k4);
        EXPECT_EQ(cellText(sheet, 8, 10), c.j8);
    }
}

// Where each builder dates the opening: the books tab and its backup at the first line of the start year
// (or of the voucher sheet), the earlier builder in January of the start year.
TEST(EarlierAndBackupBuilders, OpeningRowOfEachBuilderAndYearRange) {
    const std::vector<ChartRow> chart = {{.code = 1122, .name = "应收账款", .p = 300}};
    const Book book(chart, {{.date = "2023-03-01", .code = 1122, .debit = 10},
                            {.date = "2024-02-01", .code = 1122, .debit = 20},
                            {.date = "2025-05-01", .code = 1122, .credit = 30}});
    struct Case {
        const Builder* builder;
        LedgerYearRange years;
        const char* opening;  // the first row
        std::size_t rows;
    };
    const Case cases[] = {
        {&kBackup, {2023, 2025}, "2023-03 1 期初 - - 借 300", 10},
        {&kEarlier, {2023, 2025}, "2023-01 1 期初 - - 借 300", 10},
        {&kBackup, {2024, 2025}, "2024-02 1 期初 - - 借 310", 7},
        {&kEarlier, {2024, 2025}, "2024-01 1 期初 - - 借 310", 7},
        // After the last voucher year: the brought-forward balance alone, dated January.
        {&kBackup, {2026, 2026}, "2026-01 1 期初 - - 借 300", 1},
        {&kEarlier, {2026, 2026}, "2026-01 1 期初 - - 借 300", 1},
        // Wholly before the vouchers: nothing of the range, so no rows.
        {&kBackup, {2021, 2022}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.builder->name) + " " + std::to_string(c.years.startYear));
        LedgerRequest ask = request(book, "1122");
        ask.years = c.years;
        ask.variant = c.builder->profile.variant;
        const LedgerResult result = ledger(book, ask);
        ASSERT_EQ(result.rows.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(describe(result.rows.front()), c.opening);
        }
    }
}

// A chart opening whose debit and credit cancel: the backup builder opens at 0 on the account's own side,
// on either sheet; the earlier builder writes an opening row only for a balance.
TEST(EarlierAndBackupBuilders, CancellingOpeningOfEachBuilderAndSheet) {
    const Book book({{.code = 1122, .name = "应收账款", .p = 100, .q = 100},
                     {.code = 2202, .name = "应付账款", .direction = "贷", .p = 60, .q = 60}},
                    {{.date = "2024-01-05", .code = 1122, .debit = 10},
                     {.date = "2024-01-06", .code = 2202, .credit = 10}});
    const std::string opening = "2024-01|1||" + std::string(20, ' ') + "期初余额";
    const std::string quantityOpening = "2024-01|1||" + std::string(8, ' ') + "期初余额";
    struct Case {
        const Builder* builder;
        const char* account;
        LedgerFormat format;
        std::string sheetRow6;
    };
    const Case cases[] = {
        {&kBackup, "1122", LedgerFormat::ThreeColumn, opening + "|||借|0"},
        {&kBackup, "2202", LedgerFormat::ThreeColumn, opening + "|||贷|0"},
        {&kBackup, "1122", LedgerFormat::QuantityAmount, quantityOpening + "|||||||借|0||0"},
        {&kBackup, "2202", LedgerFormat::ForeignCurrency, quantityOpening + "|||||||贷|0||0"},
        {&kEarlier, "1122", LedgerFormat::ThreeColumn, "2024-01|5|记-1|摘要|10||借|10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.builder->name) + " " + c.account + " " +
                     std::to_string(static_cast<int>(c.format)));
        LedgerWorkbook workbook(book);
        spreadsheet::Worksheet& sheet = buildWith(workbook, *c.builder, request(book, c.account, c.format));
        const int lastColumn = usesQuantitySheet(c.format) ? 14 : 8;
        EXPECT_EQ(rowTexts(sheet, {6, 1, 6, lastColumn}).front(), c.sheetRow6);
    }
}

// The quantity-amount sheet of each builder under the general type: every line, titled "明细账".
// Opening 500 for 50 units; 10 in at 10; 20 out at the price column's 12.
TEST(EarlierAndBackupBuilders, GeneralTypeKeepsEveryLineOfTheQuantitySheet) {
    const Book book({{.code = 1405, .name = "库存商品", .p = 500, .t = 50, .unit = "件"}},
                    {{.date = "2024-01-05", .code = 1405, .debit = 100, .quantityDebit = 10},
                     {.date = "2024-02-03", .code = 1405, .credit = 240, .quantityCredit = 20, .price = 12}});
    const auto kind = [](const char* word) { return "||" + std::string(8, ' ') + word; };
    for (const Builder* builder : {&kBooksTab, &kBackup, &kEarlier}) {
        SCOPED_TRACE(builder->name);
        LedgerWorkbook workbook(book);
        LedgerRequest general = request(book, "1405", LedgerFormat::QuantityAmount);
        general.type = LedgerType::General;
        spreadsheet::Worksheet& sheet = buildWith(workbook, *builder, general);
        EXPECT_THAT(rowTexts(sheet, {6, 1, 12, 14}),
                    ElementsAre("2024-01|1" + kind("期初余额") + "|||||||借|50|10|500",
                                "2024-01|5|记-1|摘要|10|10|100||||借|60|10|600",
                                "2024-01|" + kind("本月合计") + "|10|10|100|0||0|借|60|10|600",
                                "2024-01|" + kind("本年累计") + "|10|10|100|0||0|借|60|10|600",
                                "2024-02|3|记-1|摘要||||20|12|240|借|40|9|360",
                                "2024-02|" + kind("本月合计") + "|0||0|20|12|240|借|40|9|360",
                                "2024-02|" + kind("本年累计") + "|10|10|100|20|12|240|借|40|9|360"));
        EXPECT_EQ(cellText(sheet, 1, 1), "库存商品  明细账");
    }
}

// The quantity-amount ledger's opening unit price: to 4 places in the earlier builder, as it comes in the
// backup builder.
TEST(EarlierAndBackupBuilders, OpeningUnitPriceOfTheQuantityLedger) {
    const Book book({{.code = 1405, .name = "库存商品", .p = 100, .t = 3, .unit = "件"}},
                    {{.date = "2024-01-05", .code = 1405, .debit = 10, .quantityDebit = 1}});
    for (const auto& [builder, price] :
         {std::pair{&kBackup, "33.333333333333"}, std::pair{&kEarlier, "33.3333"}}) {
        LedgerWorkbook workbook(book);
        spreadsheet::Worksheet& sheet =
            buildWith(workbook, *builder, request(book, "1405", LedgerFormat::QuantityAmount));
        EXPECT_EQ(cellText(sheet, 6, 13), price) << builder->name;
    }
}

// The faults of the copied builders that the shared engine does not repeat, each for both builders.
TEST(EarlierAndBackupBuilders, MendedFaultsHoldForBothBuilders) {
    for (const Builder* builder : {&kBackup, &kEarlier}) {
        SCOPED_TRACE(builder->name);
        // Quantity openings are netted: a debit account with 5 in and 2 out opens with 3, not 5.
        const Book stock({{.code = 1405, .name = "库存商品", .p = 500, .t = 5, .u = 2, .unit = "件"}},
                         {{.date = "2024-01-05", .code = 1405, .debit = 100, .quantityDebit = 1}});
        LedgerRequest quantity = request(stock, "1405", LedgerFormat::QuantityAmount);
        quantity.variant = builder->profile.variant;
        EXPECT_THAT(describeQuantities(ledger(stock, quantity).rows.front()), ::testing::HasSubstr("qb:3"));

        // A start year without lines still brings the balance of the years before it forward.
        const Book gap({{.code = 1122, .name = "应收账款"}},
                       {{.date = "2023-03-01", .code = 1122, .debit = 10},
                        {.date = "2025-02-01", .code = 1122, .debit = 5}});
        LedgerRequest later = request(gap, "1122");
        later.years = {2024, 2025};
        later.variant = builder->profile.variant;
        EXPECT_EQ(describe(ledger(gap, later).rows.front()), "2024-01 1 期初 - - 借 10");

        // An item ledger opens with the item's opening also when the account has none in the chart.
        Book items({{.code = 1122, .name = "应收账款", .auxClass = "1"}},
                   {{.date = "2024-03-01", .code = 1122, .debit = 80, .item = 101}},
                   {{.account = 1122, .item = 101, .debit = 500, .credit = 200}});
        items.listItems({101, 102});
        LedgerRequest item = request(items, "1122");
        item.auxMode = AuxLedgerMode::PerAccountAuxLedger;
        item.auxItem = AuxItemSelection{QStringLiteral("101"), QStringLiteral("101 客户甲")};
        item.variant = builder->profile.variant;
        EXPECT_THAT(describe(ledger(items, item).rows.front()), ::testing::EndsWith("1 期初 - - 借 300"));

        // An amount that is text stops the ledger with its cell named, instead of dropping the line.
        const Book text({{.code = 1122, .name = "应收账款"}},
                        {{.date = "2024-03-01", .code = 1122, .debit = "十"}});
        LedgerRequest named = request(text, "1122");
        named.variant = builder->profile.variant;
        EXPECT_THAT(ledgerError(text, named).message.toStdString(), ::testing::HasSubstr("第 3 行 F 列"));
    }
}

}  // namespace
}  // namespace ledgers::testing
