// The notes kept in the preferences: earned, spent, never outside their range, a damaged count
// mended with what was found said once.
#include "src/quiz/Notes.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Melodex::Notes;

// Exercises the count of notes, which lives under one key of a preference store passed into each
// call. Add and Spend change it, Count reads it, and Repair rewrites a damaged value and returns a
// sentence about it, or an empty string when nothing was wrong. Each table row gets a fresh store,
// so no count carries over. In the first table 998 + 3 stops at 999, and a price of 4 against 3
// notes is refused with all 3 left.
TEST(Notes, AddAndSpendStayInsideTheRangeAndASpendBeyondTheCountTakesNothing) {
    struct Case {
        int start;
        int add;
        int spend;
        bool spent;
        int end;
    } cases[] = {
        {0, 3, 2, true, 1},
        {0, 3, 3, true, 0},
        {0, 3, 4, false, 3},    // too few: nothing taken
        {998, 3, 0, true, 999}, // the sum stops at the most
        {5, -4, 0, true, 5},    // a negative gain adds nothing
        {5, 0, -1, false, 5},   // a negative price is no price
        {0, std::numeric_limits<int>::max(), 0, true, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.add << " - " << c.spend);
        engine::MemoryPreferenceStore prefs;
        prefs.SetInt(Notes::kKey, c.start);
        Notes::Add(prefs, c.add);
        EXPECT_EQ(Notes::Spend(prefs, c.spend), c.spent);
        EXPECT_EQ(Notes::Count(prefs), c.end);
        // Read from the store itself, with a fallback no valid count can equal, so a lost key
        // cannot pass for 0.
        EXPECT_EQ(prefs.GetInt(Notes::kKey, -1), c.end);
    }
}

TEST(Notes, AnAbsentCountIsNoneAndNeedsNoMending) {
    engine::MemoryPreferenceStore prefs;
    EXPECT_EQ(Notes::Count(prefs), 0);
    EXPECT_EQ(Notes::Repair(prefs), "");
    EXPECT_FALSE(prefs.HasKey(Notes::kKey)) << "nothing written";
    prefs.SetInt(Notes::kKey, 999);
    EXPECT_EQ(Notes::Repair(prefs), "") << "the most is in range";
}

TEST(Notes, ADamagedCountReadsClampedAndIsMendedOnce) {
    // asFloat chooses which of i and f is stored; the other is ignored. A float under the key
    // counts as damage: 2.4 is kept as 2, infinity as 999 and NaN as 0.
    struct Case {
        bool asFloat;
        int i;
        float f;
        int kept;
    } cases[] = {
        {false, -1, 0, 0},
        {false, std::numeric_limits<int>::min(), 0, 0},
        {false, 1000, 0, 999},
        {true, 0, 2.4f, 2},
        {true, 0, -3.0f, 0},
        {true, 0, 1e30f, 999},
        {true, 0, std::numeric_limits<float>::infinity(), 999},
        {true, 0, std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.asFloat ? c.f : static_cast<float>(c.i)));
        engine::MemoryPreferenceStore prefs;
        if (c.asFloat)
            prefs.SetFloat(Notes::kKey, c.f);
        else
            prefs.SetInt(Notes::kKey, c.i);
        EXPECT_EQ(Notes::Count(prefs), c.kept) << "read in range before any mending";
        const std::string said = Notes::Repair(prefs);
        // Just this part of the sentence is pinned; for a stored 1000 it must end in "999 kept".
        EXPECT_NE(said.find("not a count from 0 to 999; " + std::to_string(c.kept) + " kept"),
                  std::string::npos)
            << said;
        EXPECT_EQ(prefs.GetInt(Notes::kKey, -1), c.kept);
        EXPECT_EQ(Notes::Repair(prefs), "") << "mended: nothing more to say";
    }
}

} // namespace
