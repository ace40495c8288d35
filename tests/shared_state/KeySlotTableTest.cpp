// The hash table under every variable's registry: slot order and growth.
#include "src/shared_state/KeySlotTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the table's slot numbering: Insert and Remove return the slot they touched or -1 when
// nothing changed, and Find returns the slot of a key. The helper walks the slots from 0 and skips
// vacated ones, which gives the order in which keys stand. Other tests push the table through
// collisions, growth and version changes.
std::vector<int32_t> KeysInSlotOrder(const KeySlotTable& t) {
    std::vector<int32_t> keys;
    for (int slot = 0; slot < t.SlotCount(); ++slot)
        if (t.IsOccupied(slot))
            keys.push_back(t.KeyAt(slot));
    return keys;
}

TEST(KeySlotTable, StartsWithRoomForTheCapacityAskedFor) {
    KeySlotTable t(10);
    EXPECT_GE(t.Capacity(), 10);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.SlotCount(), 0);
}

TEST(KeySlotTable, VacatedSlotsAreRefilledMostRecentFirst) {
    KeySlotTable t(10);
    for (int32_t k : {10, 20, 30, 40})
        t.Insert(k);
    EXPECT_EQ(t.Remove(20), 1);
    EXPECT_EQ(t.Remove(40), 3);
    // Slot 1 was vacated first and slot 3 after it, so 50 takes 3 and 60 takes 1. With no gap
    // left, 70 opens slot 4.
    EXPECT_EQ(t.Insert(50), 3);
    EXPECT_EQ(t.Insert(60), 1);
    EXPECT_EQ(t.Insert(70), 4);
    EXPECT_EQ(KeysInSlotOrder(t), (std::vector<int32_t>{10, 60, 30, 50, 70}));
}

TEST(KeySlotTable, CollidingKeysAndGrowthKeepEveryKeyFindableInItsSlot) {
    KeySlotTable t(10);
    const int capacity = t.Capacity();
    std::vector<int32_t> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back(i * capacity - 50 * capacity); // every one in the same first bucket, some negative
    keys.push_back(INT32_MIN);
    keys.push_back(INT32_MAX);
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(t.Insert(keys[i]), static_cast<int>(i));
    // Looking everything up again after the last insert shows that growth did not move a key to
    // another slot.
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(t.Find(keys[i]), static_cast<int>(i));
    EXPECT_EQ(KeysInSlotOrder(t), keys);
    EXPECT_EQ(t.Insert(keys[5]), -1);
    EXPECT_EQ(t.Remove(12345), -1);
}

TEST(KeySlotTable, OnlyRealChangesMoveTheVersion) {
    KeySlotTable t(10);
    const uint32_t v0 = t.Version();
    t.Insert(1);
    const uint32_t v1 = t.Version();
    EXPECT_NE(v1, v0);
    // A duplicate insert, a removal of an absent key and a lookup change nothing, so the version
    // has to stay at v1.
    t.Insert(1);
    t.Remove(2);
    t.Find(1);
    EXPECT_EQ(t.Version(), v1);
    t.Remove(1);
    EXPECT_NE(t.Version(), v1);
}

} // namespace
