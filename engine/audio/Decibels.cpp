/*
 * Converts between decibels and linear gain and limits decibels to the mixer's range.
 */
#include "engine/audio/Decibels.h"

#include <cmath>

namespace engine {

float Decibels::ToGain(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

float Decibels::FromGain(float gain) {
    // Negated so that NaN also gives kMin; zero and negative gains never reach log10.
    if (!(gain > 0.0001f))
        return kMin;
    return 20.0f * std::log10(gain);
}

float Decibels::Clamp(float decibels) {
    if (!(decibels >= kMin)) // also NaN
        return kMin;
    return decibels > kMax ? kMax : decibels;
}

} // namespace engine
