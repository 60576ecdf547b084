// The voucher lines of many accounts grouped in one pass: each account gets exactly the lines its own
// ledger would find, whatever form its code cells take, and ledgers built from the groups equal ledgers
// that find their lines themselves.
#include "ledgers/account_voucher_lines.h"
#include "ledger_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using ::testing::ElementsAre;

const QStringList kAccounts = {"1001",   "1002", "100201", "100202", "1122", "1405",
                               "140501", "2202", "220201", "6001",   "9999"};

TEST(AccountVoucherLines, EachAccountGetsTheLinesItsCodeCellsName) {
    const Book book = manyAccountsBook();
    const AccountVoucherLines lines(book.sources().vouchers, kAccounts);
    const auto rows = [&lines](const char* code) {
        const std::vector<int>* found = lines.rowsOf(QString::fromUtf8(code));
        return found ? *found : std::vector<int>{-1};
    };
    EXPECT_THAT(rows("1001"), ElementsAre(3));
    // A parent holds its own lines, its sub-accounts' and those below it the chart lacks, in sheet order.
    EXPECT_THAT(rows("1002"), ElementsAre(5, 7, 8, 9));
    EXPECT_THAT(rows("100202"), ElementsAre(7));
    EXPECT_THAT(rows("1122"), ElementsAre(6, 15));
    EXPECT_THAT(rows("2202"), ElementsAre(10, 12));
    EXPECT_THAT(rows("9999"), ElementsAre());
    EXPECT_EQ(lines.rowsOf(QStringLiteral("1")), nullptr);
}

TEST(AccountVoucherLines, LedgersFromTheGroupsEqualLedgersThatFindTheirLines) {
    const Book book = manyAccountsBook();
    LedgerSources grouped = book.sources();
    const AccountVoucherLines lines(grouped.vouchers, kAccounts);
    grouped.accountLines = &lines;
    for (const QString& account : kAccounts.mid(0, kAccounts.size() - 1)) {
        for (const LedgerFormat format : {LedgerFormat::ThreeColumn, LedgerFormat::MultiColumn,
                                          LedgerFormat::QuantityAmount, LedgerFormat::ForeignCurrency}) {
            SCOPED_TRACE(account.toStdString() + " " + std::to_string(static_cast<int>(format)));
            const LedgerRequest asked = request(book, account.toUtf8().constData(), format);
            const LedgerOutcome alone = computeLedger(asked, book.sources());
            const LedgerOutcome together = computeLedger(asked, grouped);
            ASSERT_TRUE(std::holds_alternative<LedgerResult>(alone));
            ASSERT_TRUE(std::holds_alternative<LedgerResult>(together));
            const LedgerResult& expected = std::get<LedgerResult>(alone);
            const LedgerResult& actual = std::get<LedgerResult>(together);
            EXPECT_EQ(describe(actual.rows), describe(expected.rows));
            ASSERT_EQ(actual.rows.size(), expected.rows.size());
            for (std::size_t i = 0; i < actual.rows.size(); ++i) {
                EXPECT_EQ(actual.rows[i].voucherRow, expected.rows[i].voucherRow);
                EXPECT_EQ(describeQuantities(actual.rows[i]), describeQuantities(expected.rows[i]));
                EXPECT_EQ(describeKeys(actual.rows[i]), describeKeys(expected.rows[i]));
            }
        }
    }
}

}  // namespace
}  // namespace ledgers::testing
