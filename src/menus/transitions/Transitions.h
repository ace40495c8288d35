#pragma once
// The transitions a TweensitioningMenuSettings may name: a uniform scale of the target rect from
// 0 to 1 (show) or 1 to 0 (hide), or the same on the alpha of the menu's canvas group. Each sets
// its start value when it is made. A scale without a target rect scales the menu's own entity; a
// fade without a canvas group only waits out its duration, so that its callbacks still come.
#include "src/menus/transitions/SelectedTween.h"

#include <string_view>

namespace MenuSystem::Tweensitions {

class Transitions {
public:
    static engine::Tween ScalingTransition(Menu& menu, bool isToShow, float duration, engine::RectTransform* targetRect);
    static engine::Tween FadingTransition(Menu& menu, bool isToShow, float duration, engine::RectTransform* targetRect);

    // The transition of that exact name ("ScalingTransition"), or nullptr.
    static SelectedTween Find(std::string_view methodName);
};

} // namespace MenuSystem::Tweensitions
