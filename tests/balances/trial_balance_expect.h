#pragma once
// Expected trial-balance rows written as short tables of decimal texts.

#include "balances/balance_fixture.h"
#include "balances/trial_balance.h"

#include <gtest/gtest.h>

#include <vector>

namespace balances::testing {

struct ExpectedRow {
    const char16_t* key;
    const char* openingDebit;
    const char* openingCredit;
    const char* periodDebit;
    const char* periodCredit;
    const char* yearDebit;
    const char* yearCredit;
    const char* closing;  // on the row's own side
};

inline void expectRows(const TrialBalance& result, const std::vector<ExpectedRow>& expected) {
    ASSERT_EQ(result.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TrialBalanceRow& row = result.rows[i];
        const ExpectedRow& want = expected[i];
        SCOPED_TRACE(row.key.text().toStdString());
        EXPECT_EQ(row.key.text(), QString::fromUtf16(want.key));
        EXPECT_EQ(row.openingDebit, dec(want.openingDebit));
        EXPECT_EQ(row.openingCredit, dec(want.openingCredit));
        EXPECT_EQ(row.periodDebit, dec(want.periodDebit));
        EXPECT_EQ(row.periodCredit, dec(want.periodCredit));
        EXPECT_EQ(row.yearDebit, dec(want.yearDebit));
        EXPECT_EQ(row.yearCredit, dec(want.yearCredit));
        const bool debitSide = row.direction == workbook::BalanceDirection::Debit;
        EXPECT_EQ(row.closingDebit.has_value(), debitSide);
        EXPECT_EQ(row.closingCredit.has_value(), !debitSide);
        EXPECT_EQ(debitSide ? row.closingDebit : row.closingCredit, dec(want.closing));
    }
}

}  // namespace balances::testing
