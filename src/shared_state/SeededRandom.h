#pragma once
// A pseudo-random integer generator made from a 32-bit signed seed: the same seed gives the same
// draws on every platform (Mersenne Twister 19937 and an exact unbiased reduction to the bound).
//
//   SeededRandom random(42);
//   int k = random.Next(6); // 0 <= k < 6
//
// Next is virtual so that tests can script the draws. One generator is used by one thread.
#include <cstdint>
#include <random>

class SeededRandom {
public:
    explicit SeededRandom(int32_t seed);
    virtual ~SeededRandom() = default;
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    // A uniform integer k with 0 <= k < maxExclusive; 0 when maxExclusive is 0 or 1. A negative
    // bound is an ArgumentError.
    virtual int Next(int maxExclusive);
    int32_t Seed() const { return seed_; }

private:
    int32_t seed_;
    std::mt19937 engine_;
};
