#include "ui/controls/HandlerList.h"

#include <gtest/gtest.h>

#include <memory>

// A control's handler lists own their handlers: what a handler holds is released exactly once, when
// the list is cleared or when it goes, and a cleared list takes new handlers.
TEST(HandlerList, ReleasesEveryHandlerOnceOnClearAndOnDestruction) {
    auto held = std::make_shared<int>(0);
    {
        sky::HandlerList list;
        for (int i = 0; i < 12; ++i) list.Add([held](void*) { return true; });  // past the first growth
        EXPECT_EQ(held.use_count(), 13);
        list.Clear();
        EXPECT_EQ(held.use_count(), 1);
        EXPECT_TRUE(list.IsEmpty());
        list.Add([held](void*) { return true; });
        list.Add([held](void*) { return false; });
        EXPECT_FALSE(list.Invoke(nullptr));
        EXPECT_EQ(held.use_count(), 3);
    }
    EXPECT_EQ(held.use_count(), 1);
}
