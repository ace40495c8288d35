/*
 * Draws bounded integers by scaling one 32-bit engine output by the bound and keeping the high
 * half of the 64-bit product. The engine advances only for bounds of 2 or more, so smaller bounds
 * leave the sequence untouched.
 */
#include "src/shared_state/SeededRandom.h"

#include "engine/core/Errors.h"

#include <string>

SeededRandom::SeededRandom(int32_t seed) : seed_(seed), engine_(static_cast<uint32_t>(seed)) {}

int SeededRandom::Next(int maxExclusive) {
    if (maxExclusive < 0)
        throw engine::ArgumentError("maxExclusive must not be negative (was " + std::to_string(maxExclusive) +
                                    ").");
    if (maxExclusive <= 1)
        return 0;
    // Lemire's multiply-and-reject: exact uniformity without a division in the common case, and
    // the same numbers everywhere (std::uniform_int_distribution differs between libraries).
    const auto bound = static_cast<uint32_t>(maxExclusive);
    uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(engine_())) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        // Unsigned wraparound makes this 2^32 mod bound, which is 4 for a bound of 6. Redrawing
        // low halves below it leaves every result equally many engine outputs.
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(static_cast<uint32_t>(engine_())) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}
