// Where a generated voucher goes and how it is numbered: after the month's last line, one more than that
// line's number when it carries the chosen word.

#include <gtest/gtest.h>

#include "balances/balance_fixture.h"
#include "vouchers/generated_voucher.h"

namespace vouchers {
namespace {

using spreadsheet::CellValue;

// The rules for placing and numbering are checked here on bare values, without a workbook. The
// number depends only on the anchor cell and the chosen word: 记-12 with 记- gives 记-13, while 转-3
// with 记- gives 记-1, as does an empty anchor. 记-9 becomes 记-10, so the digits are counted up as a
// number.
TEST(GeneratedVoucherTest, TheNumberFollowsTheAnchorRowWhenItCarriesTheWord) {
    struct Case {
        const char* anchor;
        const char* word;
        const char* expected;
    };
    for (const Case& c :
         {Case{"记-12", "记-", "记-13"}, Case{"转-3", "记-", "记-1"}, Case{"转-3", "转-", "转-4"},
          Case{"记-15", "转-", "转-1"}, Case{"凭-9", "凭-", "凭-10"}, Case{"", "记-", "记-1"},
          Case{"记-9", "记-", "记-10"}}) {
        EXPECT_EQ(nextVoucherNumber(CellValue::text(QString::fromUtf8(c.anchor)), QString::fromUtf8(c.word)),
                  QString::fromUtf8(c.expected))
            << c.anchor << " " << c.word;
    }
}

// An empty info cell gives 记-; a filled one is used as it stands.
TEST(GeneratedVoucherTest, TheVoucherWordComesFromTheInfoSheetOrIsTheDefault) {
    EXPECT_EQ(voucherWordFromInfo(CellValue()), QStringLiteral("记-"));
    EXPECT_EQ(voucherWordFromInfo(CellValue::text(QStringLiteral("凭-"))), QStringLiteral("凭-"));
}

// Rows 3 to 6 are dated and rows 7 and 8 are empty, so the last dated row is 6, and that row
// bounds the search for a month.
TEST(GeneratedVoucherTest, TheAnchorIsTheMonthsLastLineEvenWhenLaterMonthsFollow) {
    spreadsheet::CellBlock vouchers(8, 2);
    vouchers.at(3, 1) = balances::testing::dateCell(2024, 5, 3);
    vouchers.at(4, 1) = balances::testing::dateCell(2024, 6, 1);
    vouchers.at(5, 1) = balances::testing::dateCell(2024, 6, 30);
    vouchers.at(6, 1) = balances::testing::dateCell(2024, 7, 2);
    EXPECT_EQ(lastDatedRow(vouchers), 6);
    EXPECT_EQ(lastRowOfMonth(vouchers, 6, 2024, 6), 5);
    // The year has to match too: June 2023 finds nothing although June 2024 has lines.
    EXPECT_EQ(lastRowOfMonth(vouchers, 6, 2023, 6), std::nullopt);
    EXPECT_EQ(lastRowOfMonth(vouchers, 6, 2024, 8), std::nullopt);
    // A leap-year February and December, where the following month falls in the next year.
    EXPECT_EQ(monthEnd(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(monthEnd(2024, 12), QDate(2024, 12, 31));
}

}  // namespace
}  // namespace vouchers
