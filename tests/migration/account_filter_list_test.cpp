/*
 * Checks that each chart row gives one filter-list row holding the code and the full name, built
 * from the last name remembered at each level above it.
 */
#include "migration/account_filter_list.h"

#include <gtest/gtest.h>

#include "import_fixture.h"

namespace migration {
namespace {

using testing::E;
using testing::N;
using testing::T;
using testing::table;

TEST(AccountFilterList, FullNamesFromRememberedAncestorsAndAlignedRows) {
    const auto chart = table({
        {N(1002), N(1), T(u"银行存款")},
        {N(100201), N(2), T(u"工商银行")},
        {N(10020101), N(3), T(u"美元户")},
        {N(1122), N(1), T(u"应收账款")},
        {N(11220101), N(3), T(u"甲")},  // no level-2 row between: the earlier branch's level-2 name
        {N(99), N(7), T(u"越级")},      // level 7: an empty list row
        {N(112201), N(2), T(u"乙")},
        {E, E, E},
        {N(2001), N(1), T(u"不读")},
    });
    const auto rows = accountFilterRows(chart);
    // The chart has nine rows, but reading ends at the empty eighth, so 2001 is left out. The
    // level 7 row still takes its place, which keeps list and chart rows aligned.
    ASSERT_EQ(rows.rows(), 7);
    EXPECT_EQ(rows.at(1, 3), T(u"银行存款"));
    EXPECT_EQ(rows.at(1, 4), T(u"1002\t银行存款"));
    EXPECT_EQ(rows.at(3, 3), T(u"银行存款-工商银行-美元户"));
    EXPECT_EQ(rows.at(5, 3), T(u"应收账款-工商银行-甲"));
    EXPECT_TRUE(rows.at(6, 1).isEmpty() && rows.at(6, 3).isEmpty());
    EXPECT_EQ(rows.at(7, 1), N(112201));
    // A level 2 account joins only the level 1 name, so the remembered 工商银行 plays no part here.
    EXPECT_EQ(rows.at(7, 3), T(u"应收账款-乙"));
}

}  // namespace
}  // namespace migration
