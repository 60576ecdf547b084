// What the ledger hotkeys read from the trial-balance sheet, the chart and the information sheet, on
// plain values.

#include <gtest/gtest.h>

#include <vector>

#include "app/floating/ledger_hotkeys.h"
#include "ledger_requests.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;
using workbook::LedgerFormat;

// Pins down, without a workbook or window, the rules behind the ledger hotkeys: which keys and
// sheet names count, how three cells become a ledger request, which chart row sets the format, and
// which years are covered. Each rule is a free function called on its own, so the tests share no
// state and can run in any order. Where input can be refused, the result is a variant whose
// QString alternative is the message for the user, and a test settles which alternative it holds
// before reading it.
CellValue text(const char* value) {
    return CellValue::text(QString::fromUtf8(value));
}

using testing::ledgerFor;
using testing::withItem;

TEST(HotkeyRulesTest, OnlyF10F7AndMOnTrialBalanceSheetsAreHotkeys) {
    for (int key : {int(Qt::Key_F10), int(Qt::Key_F7), int(Qt::Key_M)})
        EXPECT_TRUE(isLedgerHotkey(key)) << key;
    for (int key : {int(Qt::Key_F9), int(Qt::Key_N), int(Qt::Key_Return), int(Qt::Key_Shift)})
        EXPECT_FALSE(isLedgerHotkey(key)) << key;

    // A sheet qualifies when its name contains the full five characters, so a prefix such as a
    // year or a suffix such as 02 is accepted, while the name one character short is not.
    EXPECT_TRUE(isTrialBalanceSheetName(u"科目余额表"));
    EXPECT_TRUE(isTrialBalanceSheetName(u"科目余额表02"));
    EXPECT_TRUE(isTrialBalanceSheetName(u"2024科目余额表"));
    EXPECT_FALSE(isTrialBalanceSheetName(u"科目余额"));
    EXPECT_FALSE(isTrialBalanceSheetName(u"资产负债表"));
}

TEST(HotkeyRulesTest, TheHotkeyCellsNameTheAccountAndItsItem) {
    struct Case {
        const char* name;
        CellValue k1, l1, m1;
        HotkeyLedger expected;
    };
    // The account code is K1 up to the first blank, while the account text stays whole: "660201
    // 管理费用 工资" gives code 660201 and keeps both later words. An empty L1 means no item, so a
    // numeric 0 has to stay distinct from empty.
    const std::vector<Case> cases = {
        {"account only", text("1002 银行存款"), {}, {}, ledgerFor("1002 银行存款", "1002")},
        {"code without a name", CellValue::number(1001), {}, {}, ledgerFor("1001", "1001")},
        {"name with blanks after the code",
         text("660201 管理费用 工资"),
         {},
         {},
         ledgerFor("660201 管理费用 工资", "660201")},
        {"an item by number", text("1122 应收账款"), CellValue::number(3), text("华东商贸"),
         withItem(ledgerFor("1122 应收账款", "1122"), "3", "华东商贸")},
        {"item 0 is an item",
         text("1122 应收账款"),
         CellValue::number(0),
         {},
         withItem(ledgerFor("1122 应收账款", "1122"), "0", "")},
        {"a text code keeps its zeros", text("1122 应收账款"), text("0101"), text("甲"),
         withItem(ledgerFor("1122 应收账款", "1122"), "0101", "甲")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = hotkeyLedgerFromCells(c.k1, c.l1, c.m1);
        // The streamed std::get<QString> is evaluated only on failure, when the variant does hold
        // the message; on success it would throw.
        ASSERT_TRUE(std::holds_alternative<HotkeyLedger>(result)) << std::get<QString>(result).toStdString();
        EXPECT_EQ(std::get<HotkeyLedger>(result), c.expected);
    }
}

TEST(HotkeyRulesTest, CellsThatNameNoAccountOrNoItemAreMessages) {
    struct Case {
        const char* name;
        CellValue k1, l1;
        const char* messagePart;
    };
    // The number 1.5 is refused where 3 is accepted above, because an item code has to be whole.
    // Each message has to name the cell at fault.
    const std::vector<Case> cases = {
        {"K1 empty", {}, {}, "K1"},
        {"K1 only blanks", text("   "), {}, "K1"},
        {"L1 not a code", text("1122 应收账款"), text("华东"), "L1"},
        {"L1 a fraction", text("1122 应收账款"), CellValue::number(1.5), "L1"},
        {"L1 an error", text("1122 应收账款"), CellValue::error(spreadsheet::CellError::NA), "L1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = hotkeyLedgerFromCells(c.k1, c.l1, {});
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_TRUE(std::get<QString>(result).contains(QLatin1String(c.messagePart)));
    }
}

TEST(HotkeyRulesTest, TheChartRowOfTheAccountGivesTheLedgerFormat) {
    // Columns A to K; row 1 and 2 are the title and header.
    spreadsheet::CellBlock chart(7, 11);
    // The header text is itself one of the codes looked up below, which proves that the search
    // does not match the header row.
    chart.at(2, 1) = text("科目编码");
    chart.at(3, 1) = CellValue::number(1001);
    chart.at(4, 1) = text("1002");
    chart.at(4, 9) = text("美元");
    chart.at(5, 1) = CellValue::number(1403);
    chart.at(5, 11) = text("是");
    // This row has both a currency and a quantity mark, and quantity wins: 1405 expects
    // QuantityAmount, while 1002 with a currency alone expects ForeignCurrency.
    chart.at(6, 1) = CellValue::number(1405);
    chart.at(6, 9) = text("欧元");
    chart.at(6, 11) = text("是");
    chart.at(7, 1) = CellValue::number(1001);  // a second row of the code: the first one counts
    chart.at(7, 11) = text("是");

    struct Case {
        const char* code;
        std::optional<LedgerFormat> expected;
    };
    const std::vector<Case> cases = {
        {"1001", LedgerFormat::ThreeColumn},
        {"1002", LedgerFormat::ForeignCurrency},
        {"1403", LedgerFormat::QuantityAmount},
        {"1405", LedgerFormat::QuantityAmount},
        {"2202", std::nullopt},
        {"科目编码", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ledgerFormatOfAccount(chart, QString::fromUtf8(c.code)), c.expected);
    }
}

TEST(HotkeyRulesTest, LedgerYearsFollowTheInfoCellsOrTheVouchers) {
    struct Case {
        const char* name;
        CellValue c33, c34;
        std::variant<std::pair<int, int>, QString> expected;
    };
    // Each end falls back on its own to the voucher years 2019 and 2024: 2022 with an empty end
    // gives 2022 to 2024, and a start that is no year with 2020 gives 2019 to 2020.
    const std::vector<Case> cases = {
        {"both years", CellValue::number(2021), CellValue::number(2023), std::pair{2021, 2023}},
        {"both empty", {}, {}, std::pair{2019, 2024}},
        {"end empty", CellValue::number(2022), {}, std::pair{2022, 2024}},
        {"start no year", text("全部"), CellValue::number(2020), std::pair{2019, 2020}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hotkeyLedgerYears(c.c33, c.c34, 2019, 2024), c.expected);
    }
    // A start after the end is refused with a message, not swapped into order.
    const auto reversed = hotkeyLedgerYears(CellValue::number(2024), CellValue::number(2022), 2019, 2024);
    ASSERT_TRUE(std::holds_alternative<QString>(reversed));
    EXPECT_TRUE(std::get<QString>(reversed).contains(QLatin1String("2024")));
}

}  // namespace
}  // namespace lanhe
