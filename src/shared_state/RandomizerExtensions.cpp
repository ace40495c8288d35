/*
 * Gives each thread its own random generator, created on first use and seeded from the local wall
 * clock. The clock reading becomes a count of 100-nanosecond ticks from the start of year 1, which
 * is then folded into 32 bits. Reseed replaces only the calling thread's generator, and a
 * reference obtained earlier from ThisThreadsRandom is invalid afterwards.
 */
#include "src/shared_state/RandomizerExtensions.h"

#include <chrono>
#include <ctime>

namespace {

// Days from 1 January 1970 to the given civil date of the proleptic Gregorian calendar
// (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1 January 1970 the year becomes 1969, era 4, year of era 369 and day of year 306, and
    // the result is 0.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<int>(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr int64_t kDaysFromYearOneTo1970 = 719162;
constexpr int64_t kTicksPerSecond = 10'000'000;

} // namespace

thread_local std::unique_ptr<SeededRandom> RandomizerExtensions::ThreadSafeRandom::Local;

SeededRandom& RandomizerExtensions::ThreadSafeRandom::ThisThreadsRandom() {
    if (!Local)
        Local = std::make_unique<SeededRandom>(SeedFromTicks(LocalNowTicks()));
    return *Local;
}

void RandomizerExtensions::ThreadSafeRandom::Reseed(int32_t seed) {
    Local = std::make_unique<SeededRandom>(seed);
}

int64_t RandomizerExtensions::ThreadSafeRandom::LocalNowTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    // Rounds down rather than towards zero, so the remainder used for subsecondTicks is never
    // negative, even for a clock set before 1970.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const std::time_t utc = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    localtime_r(&utc, &local); // the calendar fields of the local time zone
    const int64_t days =
        DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + kDaysFromYearOneTo1970;
    const int64_t secondsOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const int64_t subsecondTicks = (sinceEpoch - wholeSeconds).count() / 100;
    return (days * 86400 + secondsOfDay) * kTicksPerSecond + subsecondTicks;
}

int32_t RandomizerExtensions::ThreadSafeRandom::SeedFromTicks(int64_t ticks) {
    const auto bits = static_cast<uint64_t>(ticks);
    // Mixes the high half into the low one so that both affect the seed: 4294967299 has halves 1
    // and 3 and gives 2.
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}
