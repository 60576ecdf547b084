// The handlers a backend keeps for a workbook's selection: each subscription ends with its object, handlers
// may end subscriptions while they are told, and the backend hears when watching starts and stops.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/spreadsheet/selection_watch.h"

namespace spreadsheet {
namespace {

// The watchers never look into the sheet; a reference is all they pass on.
Worksheet& someSheet() {
    alignas(alignof(std::max_align_t)) static char storage[64];
    return reinterpret_cast<Worksheet&>(storage);
}

TEST(SelectionWatch, SubscriptionsEndWithTheirObjectsAndTheBackendHearsWhenWatchingStartsAndStops) {
    SelectionWatchers watchers;
    std::vector<bool> watched;
    watchers.setWatchedChanged([&](bool on) { watched.push_back(on); });
    std::vector<RangeAddress> first, second;
    {
        SelectionSubscription a =
            watchers.add([&](Worksheet&, const RangeAddress& r) { first.push_back(r); });
        SelectionSubscription b =
            watchers.add([&](Worksheet&, const RangeAddress& r) { second.push_back(r); });
        watchers.notify(someSheet(), {6, 1, 6, 1});
        b.reset();
        EXPECT_FALSE(b.active());
        watchers.notify(someSheet(), {7, 2, 7, 2});
        SelectionSubscription moved = std::move(a);
        EXPECT_FALSE(a.active());
        watchers.notify(someSheet(), {8, 3, 8, 3});
    }
    watchers.notify(someSheet(), {9, 4, 9, 4});
    EXPECT_EQ(first, (std::vector<RangeAddress>{{6, 1, 6, 1}, {7, 2, 7, 2}, {8, 3, 8, 3}}));
    EXPECT_EQ(second, (std::vector<RangeAddress>{{6, 1, 6, 1}}));
    EXPECT_EQ(watched, (std::vector<bool>{true, false}));
    EXPECT_TRUE(watchers.empty());
}

TEST(SelectionWatch, AHandlerMayEndSubscriptionsWhileTheWorkbookTellsThem) {
    SelectionWatchers watchers;
    int firstCalls = 0, secondCalls = 0;
    SelectionSubscription second;
    SelectionSubscription first = watchers.add([&](Worksheet&, const RangeAddress&) {
        ++firstCalls;
        first.reset();
        second.reset();  // not told this time any more
    });
    second = watchers.add([&](Worksheet&, const RangeAddress&) { ++secondCalls; });
    watchers.notify(someSheet(), {1, 1, 1, 1});
    watchers.notify(someSheet(), {2, 1, 2, 1});
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(watchers.empty());
}

TEST(SelectionWatch, ASubscriptionMayOutliveItsWorkbook) {
    auto watchers = std::make_unique<SelectionWatchers>();
    bool stopped = false;
    watchers->setWatchedChanged([&](bool on) { stopped = !on; });
    SelectionSubscription subscription = watchers->add([](Worksheet&, const RangeAddress&) {});
    watchers.reset();
    subscription.reset();  // nothing left to end, and nobody to tell
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(subscription.active());
}

}  // namespace
}  // namespace spreadsheet
