/*
 * Turns tween progress into the share of the change to apply. EaseValue settles both ends first
 * and then picks a formula by curve, passing the polynomial and bounce families to small helpers.
 * EaseName and EaseFromName read one name table indexed by the enum's numeric value, so the table
 * must keep the enum's order. No function here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(Ease::Count)> kNames = {
    "Linear",
    "InSine",      "OutSine",     "InOutSine",
    "InQuad",      "OutQuad",     "InOutQuad",
    "InCubic",     "OutCubic",    "InOutCubic",
    "InQuart",     "OutQuart",    "InOutQuart",
    "InQuint",     "OutQuint",    "InOutQuint",
    "InExpo",      "OutExpo",     "InOutExpo",
    "InCirc",      "OutCirc",     "InOutCirc",
    "InElastic",   "OutElastic",  "InOutElastic",
    "InBack",      "OutBack",     "InOutBack",
    "InBounce",    "OutBounce",   "InOutBounce",
};
// clang-format on

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// The polynomial families share one shape: t^n in, 1 - (1 - t)^n out, and the two halves joined.
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
// The factor 2^(n-1) makes the first half end at 0.5, where the second begins: for n = 3 at t =
// 0.5 that is 4 * 0.125 = 0.5 against 1 - 1 * 0.5 = 0.5.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. The second is centred on 1.5 / 2.75, so at its edges it gives 7.5625 * (0.5 / 2.75)^2
// + 0.75 = 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1)
        return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t, float s) {
    // Both ends are answered before the switch because some formulas miss them: InExpo at 0 would
    // give 2^-10, about 0.001.
    if (!(t > 0.0f)) // also NaN
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    constexpr float c4 = 2.0f * kPi / 3.0f;
    constexpr float c5 = 2.0f * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
    // At t = 1 the sine's argument is -0.75 * c4, a quarter turn back, so the curve arrives at 1.
    case Ease::InElastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f
                        : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) * 0.5f + 1.0f;
    case Ease::InBack:
        return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    // The halves meet at 0.5 whatever k is: u is 1 on the left, giving (k + 1 - k) * 0.5, and -1
    // on the right, giving (-1 + 2) * 0.5.
    case Ease::InOutBack: {
        const float k = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((k + 1.0f) * u - k) * 0.5f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((k + 1.0f) * u + k) + 2.0f) * 0.5f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    // Each half is a bounce at double speed and half height, the first one reversed.
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Count:
        break;
    }
    // Count and values outside the enum end up here and behave as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// The position found is the enum value, which is why a name out of order would silently select
// another curve.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace engine
