#pragma once
// The standard easing curves: each maps the progress of a tween (0 at its start, 1 at its end) to
// the share of the change applied. Curves may leave 0 ... 1 between the ends (Back, Elastic) but
// always give 0 at 0 and 1 at 1.
//
//   float share = engine::EaseValue(engine::Ease::OutBack, 0.5f);         // 1.0877, past the end
//   std::optional<engine::Ease> e = engine::EaseFromName("InOutSine");   // from editor data
//
// The Back curves take an overshoot (1.70158 by default, about 10 % past the end); the others
// ignore it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Grouped by family.
// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Count
};
// clang-format on

inline constexpr float kDefaultOvershoot = 1.70158f; // of the Back curves
inline constexpr Ease kDefaultEase = Ease::OutQuad;  // of every tween that sets none

float EaseValue(Ease ease, float progress,
                float overshoot = kDefaultOvershoot);    // progress clamped to 0 ... 1
std::string_view EaseName(Ease ease);                    // "OutBack"; "" for Count
std::optional<Ease> EaseFromName(std::string_view name); // exact, case-sensitive; nullopt when unknown

} // namespace engine
