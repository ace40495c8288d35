// Shuffling lists in place, and the per-thread generators behind it.
#include "src/shared_state/RandomizerExtensions.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives the draws it was told to give and notes every bound it was asked for.
class ScriptedRandom : public SeededRandom {
public:
    // The base seed of 0 has no influence, since Next is overridden and reads from the script.
    explicit ScriptedRandom(std::vector<int> draws) : SeededRandom(0), draws_(std::move(draws)) {}
    int Next(int maxExclusive) override {
        bounds.push_back(maxExclusive);
        // The bound was noted just before, so size minus one is the index of this draw. One draw
        // more than scripted makes at() throw, which fails the test.
        return draws_.at(bounds.size() - 1);
    }
    std::vector<int> bounds;

private:
    std::vector<int> draws_;
};

TEST(Shuffle, EmptyAndOneElementListsStayAsTheyAreAndDrawNothing) {
    // With an empty script even a single draw would throw.
    ScriptedRandom random({});
    std::vector<int> empty;
    std::vector<int> one{7};
    RandomizerExtensions::Shuffle(empty, random);
    RandomizerExtensions::Shuffle(one, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(random.bounds.empty());
}

TEST(Shuffle, ATwoElementListSwapsOnADrawOfZeroAndKeepsItsOrderOnOne) {
    // For two elements the single draw has bound 2: 0 swaps the last element with the first, and 1
    // swaps it with itself.
    ScriptedRandom swapping({0}), keeping({1});
    std::vector<std::string> a{"x", "y"}, b{"x", "y"};
    RandomizerExtensions::Shuffle(a, swapping);
    RandomizerExtensions::Shuffle(b, keeping);
    EXPECT_EQ(a, (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(b, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(swapping.bounds, std::vector<int>{2});
}

TEST(Shuffle, WorksFromTheEndWithOneDrawPerPosition) {
    ScriptedRandom random({0, 0, 0, 1});
    std::array<int, 5> list{0, 1, 2, 3, 4};
    RandomizerExtensions::Shuffle(list, random);
    // n=5, k=0: swap 0,4 -> 4 1 2 3 0; n=4, k=0: swap 0,3 -> 3 1 2 4 0; n=3, k=0: swap 0,2 -> 2 1 3 4 0;
    // n=2, k=1: stays.
    EXPECT_EQ(list, (std::array<int, 5>{2, 1, 3, 4, 0}));
    // Five elements take four draws. The bound shrinks with the part not yet settled, and the last
    // remaining element needs no draw.
    EXPECT_EQ(random.bounds, (std::vector<int>{5, 4, 3, 2}));
}

TEST(Shuffle, KeepsEveryElementOnceOnAnyIndexableList) {
    std::vector<int> v(50);
    for (int i = 0; i < 50; ++i)
        v[static_cast<std::size_t>(i)] = i;
    std::deque<int> d(v.begin(), v.end());
    int c[50];
    std::copy(v.begin(), v.end(), c);
    // These calls pass no generator and so cover the overload that supplies its own, on a vector,
    // a deque and a plain array.
    RandomizerExtensions::Shuffle(v);
    RandomizerExtensions::Shuffle(d);
    RandomizerExtensions::Shuffle(c);
    std::vector<int> dv(d.begin(), d.end()), cv(c, c + 50);
    for (auto* shuffled : {&v, &dv, &cv}) {
        // The orders are random, so each list is sorted and compared with 0 to 49; a lost or
        // doubled element would show as a mismatch.
        std::sort(shuffled->begin(), shuffled->end());
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ((*shuffled)[static_cast<std::size_t>(i)], i);
    }
}

TEST(Shuffle, GivesEveryOrderOfThreeElementsAboutEquallyOften) {
    // The fixed seed repeats the same draws on each run, so the statistical check below does not
    // pass one time and fail the next.
    SeededRandom random(20240611);
    std::map<std::vector<int>, int> seen;
    const int runs = 60000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> list{0, 1, 2};
        RandomizerExtensions::Shuffle(list, random);
        ++seen[list];
    }
    // An order that was not seen has no entry in the map and would add nothing to the sum below,
    // so all six must be present first.
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 10000 times. If all six counts were off by 100, each would add 100 *
    // 100 / 10000 = 1, giving 6, well under the limit.
    double chiSquare = 0;
    for (const auto& [order, count] : seen)
        chiSquare += (count - runs / 6.0) * (count - runs / 6.0) / (runs / 6.0);
    EXPECT_LT(chiSquare, 20.5); // 5 degrees of freedom, p = 0.001
}

TEST(SeededRandom, TheSameSeedGivesTheSameDrawsWithinTheBound) {
    SeededRandom a(-17), b(-17), c(18);
    std::vector<int> da, db, dc;
    // The bounds run from 1, where 0 is the only possible draw, to the largest int.
    for (int bound : {1, 2, 3, 10, 1000, 2147483647}) {
        for (int i = 0; i < 20; ++i) {
            da.push_back(a.Next(bound));
            db.push_back(b.Next(bound));
            dc.push_back(c.Next(bound));
            EXPECT_GE(da.back(), 0);
            EXPECT_LT(da.back(), bound);
        }
    }
    EXPECT_EQ(da, db);
    // Each list holds 120 draws, 20 for each of six bounds, which leaves plenty of room for
    // another seed to differ.
    EXPECT_NE(da, dc);
    // A bound of 0 is accepted and gives 0, while a negative bound is an argument error.
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_THROW(a.Next(-1), engine::ArgumentError);
}

TEST(ThreadSafeRandom, OneGeneratorPerThreadMadeOnFirstRead) {
    SeededRandom* mine = &RandomizerExtensions::ThreadSafeRandom::ThisThreadsRandom();
    EXPECT_EQ(mine, &RandomizerExtensions::ThreadSafeRandom::ThisThreadsRandom());
    SeededRandom* theirs = nullptr;
    SeededRandom* theirsAgain = nullptr;
    std::thread other([&] {
        theirs = &RandomizerExtensions::ThreadSafeRandom::ThisThreadsRandom();
        theirsAgain = &RandomizerExtensions::ThreadSafeRandom::ThisThreadsRandom();
    });
    // The join comes before the pointers are read, so the other thread's writes are complete and
    // visible here.
    other.join();
    EXPECT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirs, theirsAgain);
}

TEST(ThreadSafeRandom, AThreadsGeneratorIsSeededFromTheLocalTimeOfItsFirstRead) {
    using R = RandomizerExtensions::ThreadSafeRandom;
    int64_t before = 0, after = 0;
    int32_t seed = 0;
    // A new thread is used because this one may already have its generator, and the seed is taken
    // only on a thread's first read.
    std::thread fresh([&] {
        before = R::LocalNowTicks();
        seed = R::ThisThreadsRandom().Seed();
        after = R::LocalNowTicks();
    });
    fresh.join();
    // Ticks are 100 ns long, so ten million make one second. The limit also keeps the search below
    // to a bounded number of steps.
    ASSERT_LE(after - before, 10'000'000) << "took over a second";
    bool found = false;
    // The exact tick used for the seed is unknown but lies between the two readings, so each tick
    // in that range is tried until one gives the seed.
    for (int64_t t = before; t <= after && !found; ++t)
        found = R::SeedFromTicks(t) == seed;
    EXPECT_TRUE(found);
}

TEST(ThreadSafeRandom, TheSeedIsTheLowHalfOfTheTickCountXorTheHighHalf) {
    using R = RandomizerExtensions::ThreadSafeRandom;
    EXPECT_EQ(R::SeedFromTicks(0), 0);
    // The low half is 2 and the high half is 1, and 2 xor 1 is 3.
    EXPECT_EQ(R::SeedFromTicks(0x0000000100000002LL), 3);
    // All low bits set and a high half of zero give 0xFFFFFFFF, which reads as -1 in a signed
    // 32-bit value.
    EXPECT_EQ(R::SeedFromTicks(0x00000000FFFFFFFFLL), -1);
    EXPECT_EQ(R::SeedFromTicks(0x3FFFFFFF80000000LL), static_cast<int32_t>(0x80000000u ^ 0x3FFFFFFFu));
    // 1 January 2024, 00:00 as a tick count: 638396640000000000 = 0x08DC0A5C_9900C000.
    EXPECT_EQ(R::SeedFromTicks(638396640000000000LL), static_cast<int32_t>(0x9900C000u ^ 0x08DC0A5Cu));
}

TEST(ThreadSafeRandom, LocalTicksCountFromYearOneInTheLocalTimeZone) {
    using namespace std::chrono;
    const int64_t ticks = RandomizerExtensions::ThreadSafeRandom::LocalNowTicks();
    // The system clock counts from 1970, so its nanoseconds are divided by 100 to get ticks and
    // the ticks from year one to 1970 are added.
    const int64_t utcTicks =
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100 +
        621355968000000000LL;
    // 3600 seconds of ten million ticks each.
    const int64_t hour = 36000000000LL;
    EXPECT_LE(std::llabs(ticks - utcTicks), 15 * hour); // time zones lie within -12 h .. +14 h
    EXPECT_LT(ticks, int64_t{1} << 62);
}

} // namespace
