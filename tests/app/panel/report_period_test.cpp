// The period model: what the selectors choose, which quarters the last voucher allows, and the shared
// period a batch borrows and gives back.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "session/report_period.h"

namespace lanhe {
namespace {

TEST(ReportPeriodTest, MonthAndQuarterChoicesKeepTheirInvariants) {
    ReportPeriod period = monthPeriod(2024, 3);
    EXPECT_EQ(period, (ReportPeriod{2024, 3, 3, 0}));

    chooseQuarter(period, 2);
    EXPECT_EQ(period, (ReportPeriod{2024, 4, 6, 2}));
    // A year keeps the quarter.
    chooseYear(period, 2022);
    EXPECT_EQ(period, (ReportPeriod{2022, 4, 6, 2}));
    // A month clears it.
    chooseMonth(period, 11);
    EXPECT_EQ(period, (ReportPeriod{2022, 11, 11, 0}));
    chooseQuarter(period, 4);
    EXPECT_EQ(period, (ReportPeriod{2022, 10, 12, 4}));
}

TEST(ReportPeriodTest, SelectionFollowsThePeriodAndRefusesMisshapenOnes) {
    EXPECT_EQ(selectionOf(monthPeriod(2024, 7)).month, 7);
    EXPECT_EQ(selectionOf(monthPeriod(2024, 7)).quarter, 0);
    EXPECT_EQ(selectionOf(quarterPeriod(2024, 3)).quarter, 3);
    EXPECT_EQ(selectionOf(quarterPeriod(2024, 3)).month, 0);
    // Before the reports tab first opens the period is all zero; a caller may also leave a run of months
    // that no selector shows.
    EXPECT_EQ(selectionOf(ReportPeriod{}).month, 0);
    EXPECT_EQ(selectionOf(ReportPeriod{2024, 1, 5, 0}).month, 0);
    EXPECT_EQ(selectionOf(ReportPeriod{2024, 1, 5, 2}).quarter, 0);
}

TEST(ReportPeriodTest, QuartersAfterTheLastVoucherAreRefusedInTheLastVoucherYearOnly) {
    struct Case {
        int lastVoucherMonth;
        std::int32_t reportYear;
        std::array<bool, 4> open;
    };
    const Case cases[] = {
        {3, 2024, {true, false, false, false}}, {4, 2024, {true, true, false, false}},
        {9, 2024, {true, true, true, false}},   {10, 2024, {true, true, true, true}},
        {1, 2023, {true, true, true, true}},
    };
    for (const Case& testCase : cases) {
        const ReportPeriod current = monthPeriod(testCase.reportYear, 1);
        for (int quarter = 1; quarter <= 4; ++quarter) {
            EXPECT_EQ(isQuarterOpen(current, quarter, 2024, testCase.lastVoucherMonth),
                      testCase.open[quarter - 1])
                << "last voucher month " << testCase.lastVoucherMonth << ", year " << testCase.reportYear
                << ", quarter " << quarter;
        }
    }
    EXPECT_EQ(quarterRefusedMessage(), QStringLiteral("提示：凭证表中尚未发生业务的季度不能选中。"));
}

TEST(ReportPeriodTest, ABatchGivesTheUsersPeriodBackHoweverItEnds) {
    ReportPeriod shared = quarterPeriod(2024, 2);
    {
        ScopedReportPeriod batch(shared, monthPeriod(2023, 1));
        EXPECT_EQ(shared, monthPeriod(2023, 1));
        batch.set(quarterPeriod(2023, 4));
        EXPECT_EQ(shared, quarterPeriod(2023, 4));
    }
    EXPECT_EQ(shared, quarterPeriod(2024, 2));

    try {
        ScopedReportPeriod batch(shared);
        batch.set(monthPeriod(2020, 12));
        throw std::runtime_error("report failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(shared, quarterPeriod(2024, 2));
}

}  // namespace
}  // namespace lanhe
