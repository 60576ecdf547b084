// What a selected cell names: the hotkey cells for a row of the trial balance, and the voucher of a ledger
// row's voucher number.

#include <gtest/gtest.h>

#include <vector>

#include "app/floating/hotkey_cells.h"
#include "ledgers/ledger_voucher_cell.h"

namespace lanhe {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

// Columns A and B of a trial balance from sheet row 1: headings, accounts, items, the empty row and totals.
CellBlock trialBalance() {
    // The position in this list is the sheet row, so the first account is in row 6. Each key
    // starts with a space, an item follows its account after another space, and names are indented
    // with ideographic spaces (U+3000).
    const std::vector<std::pair<QString, QString>> rows = {
        {"科目余额表", ""},
        {"", ""},
        {"核算单位： 测试单位", ""},
        {"科目代码", "科目名称"},
        {"", ""},
        {" 1001", "库存现金"},
        {" 1122", "应收账款"},
        {" 1122 101", QStringLiteral("\u3000维修部")},
        {" 11220000", QStringLiteral("\u3000\u3000未分类")},
        {" 112201", QStringLiteral("\u3000客户甲")},
        {" 112201 7", QStringLiteral("\u3000\u3000项目七")},
        {" 9999 5", QStringLiteral("\u3000孤项")},
        {"", ""},
        {"", "               合  计"},
    };
    // The block counts its cells from 1 and the vector from 0, hence the row - 1 below.
    CellBlock block(static_cast<int>(rows.size()), 2);
    for (int row = 1; row <= block.rows(); ++row) {
        const auto& [key, name] = rows[static_cast<std::size_t>(row - 1)];
        // An empty string leaves the cell without a value, which is not the same as a cell holding
        // empty text.
        if (!key.isEmpty())
            block.at(row, 1) = CellValue::text(key);
        if (!name.isEmpty())
            block.at(row, 2) = CellValue::text(name);
    }
    return block;
}

// The account's name is found in the rows above an item: row 8, " 1122 101", takes 应收账款 from row
// 7. Row 9, " 11220000", names 1122 itself, without an item. Nothing above row 12 has the code
// 9999, so the name is missing and the text ends after the space, "9999 ".
TEST(HotkeyCellsTest, EachRowNamesItsAccountAndItemOrNothing) {
    struct Case {
        const char* name;
        int row;
        std::optional<HotkeyCellValues> expected;
    };
    const auto text = [](const char* value) { return CellValue::text(QString::fromUtf8(value)); };
    const std::vector<Case> cases = {
        {"a heading", 4, std::nullopt},
        {"above the accounts", 5, std::nullopt},
        {"a first-level account", 6, HotkeyCellValues{text("1001 库存现金"), {}, {}}},
        {"an item under its account", 8,
         HotkeyCellValues{text("1122 应收账款"), CellValue::number(101), text("维修部")}},
        {"the unclassified row names its account", 9, HotkeyCellValues{text("1122 应收账款"), {}, {}}},
        {"a sub-account, its indent taken off", 10, HotkeyCellValues{text("112201 客户甲"), {}, {}}},
        {"an item of a sub-account", 11,
         HotkeyCellValues{text("112201 客户甲"), CellValue::number(7), text("项目七")}},
        {"an item whose account is not above it", 12,
         HotkeyCellValues{text("9999 "), CellValue::number(5), text("孤项")}},
        {"the empty row", 13, std::nullopt},
        {"the totals", 14, std::nullopt},
        {"beyond the block", 15, std::nullopt},
    };
    const CellBlock block = trialBalance();
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since all cases share one EXPECT line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hotkeyCellsForRow(block, c.row), c.expected);
    }
}

// A ledger row has its month as text and the day in a cell of its own, so "2024-03" and 15
// together give 15 March 2024. A day that the month lacks falls back to the first: "2023-02" and
// 30 give 1 February. Without a valid month or a voucher number that is more than blanks, there is
// no voucher.
TEST(LedgerVoucherCellTest, OnlyAVoucherNumberOfAVoucherLineNamesAVoucher) {
    using ledgers::LedgerVoucher;
    struct Case {
        const char* name;
        CellValue period, day, number;
        std::optional<LedgerVoucher> expected;
    };
    const std::vector<Case> cases = {
        {"a voucher line", CellValue::text("2024-03"), CellValue::number(15), CellValue::text("记-7"),
         LedgerVoucher{QDate(2024, 3, 15), QStringLiteral("记-7")}},
        {"a number as a number", CellValue::text("2024-12"), CellValue::number(31), CellValue::number(12),
         LedgerVoucher{QDate(2024, 12, 31), QStringLiteral("12")}},
        {"a day the month lacks", CellValue::text("2023-02"), CellValue::number(30), CellValue::text("3"),
         LedgerVoucher{QDate(2023, 2, 1), QStringLiteral("3")}},
        {"an opening row", CellValue::text("2024-01"), CellValue::number(1), {}, std::nullopt},
        {"a total row", CellValue::text("2024-03"), {}, CellValue::text(" "), std::nullopt},
        {"no period", {}, CellValue::number(3), CellValue::text("记-1"), std::nullopt},
        {"a period that is no month", CellValue::text("2024-13"), CellValue::number(3), CellValue::text("1"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ledgers::ledgerRowVoucher(c.period, c.day, c.number), c.expected);
    }

    // The four numbers are first row, first column, last row and last column. Ledger lines begin
    // in row 6, voucher numbers are in column 3, and the selection has to be a single cell.
    EXPECT_TRUE(ledgers::isVoucherNumberCell({6, 3, 6, 3}));
    EXPECT_FALSE(ledgers::isVoucherNumberCell({5, 3, 5, 3}));  // the headings
    EXPECT_FALSE(ledgers::isVoucherNumberCell({8, 4, 8, 4}));
    EXPECT_FALSE(ledgers::isVoucherNumberCell({8, 3, 9, 3}));  // a drag over two numbers opens neither

    // The ledger's name may have words before it, or an account after a space. The template's name
    // also begins with 明细账, so a test of the beginning alone would wrongly accept it.
    EXPECT_TRUE(ledgers::isLedgerSheetName(u"明细账"));
    EXPECT_TRUE(ledgers::isLedgerSheetName(u"数量金额明细账"));
    EXPECT_TRUE(ledgers::isLedgerSheetName(u"明细账 应收账款"));
    EXPECT_FALSE(ledgers::isLedgerSheetName(u"明细账模板"));
    EXPECT_FALSE(ledgers::isLedgerSheetName(u"凭证表"));
}

}  // namespace
}  // namespace lanhe
