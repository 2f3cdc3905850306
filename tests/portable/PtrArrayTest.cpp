/*
 * Tests PtrArray's growth and bounds: a default array starts at capacity 0, goes to 11 on the
 * first add and doubles after that, and reads outside Count give nullptr while out-of-range edits
 * return false.
 */
#include "ui/core/PtrArray.h"

#include <gtest/gtest.h>

using sky::PtrArray;

namespace {
// Turns a small integer into a distinct pointer value that the tests only compare and never
// dereference.
void* P(int n) { return reinterpret_cast<void*>(static_cast<intptr_t>(n)); }
}  // namespace

TEST(PtrArray, FirstGrowthGivesElevenSlotsThenDoubles) {
    PtrArray a;
    EXPECT_EQ(a.Capacity(), 0);
    // Capacity is read after 1, 11, 12 and 23 adds: 11 holds eleven items, the twelfth doubles it
    // to 22, and the twenty-third doubles it to 44.
    int expected[] = {11, 11, 22, 44};
    int counts[] = {1, 11, 12, 23};
    int added = 0;
    for (int i = 0; i < 4; ++i) {
        while (added < counts[i]) a.Add(P(++added));
        EXPECT_EQ(a.Capacity(), expected[i]) << counts[i];
    }
    PtrArray group(6);
    for (int i = 1; i <= 7; ++i) group.Add(P(i));
    EXPECT_EQ(group.Capacity(), 12);
}

TEST(PtrArray, RemovalShiftsAndOutOfRangeReadsNone) {
    PtrArray a;
    for (int i = 1; i <= 4; ++i) a.Add(P(i));
    EXPECT_TRUE(a.Remove(1));
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a[0], P(1));
    EXPECT_EQ(a[1], P(3));
    EXPECT_EQ(a[2], P(4));
    EXPECT_EQ(a[3], nullptr);
    EXPECT_EQ(a[-1], nullptr);
    EXPECT_FALSE(a.Remove(3));
    EXPECT_FALSE(a.SetAt(3, P(9)));
    EXPECT_TRUE(a.InsertAt(0, P(7)));
    EXPECT_TRUE(a.InsertAt(a.Count(), P(8)));
    EXPECT_FALSE(a.InsertAt(a.Count() + 1, P(9)));
    EXPECT_EQ(a.Find(P(8)), 4);
    EXPECT_EQ(a.Find(P(2)), -1);
    a.Empty();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a[0], nullptr);
}
