#pragma once
// The function type of a menu transition: it starts the tween that moves a menu in (isToShow) or
// out over `duration` seconds, setting the animated property to its start value at once, and
// returns it. targetRect is the rect to scale; a fade does not use it.
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace MenuSystem {
class Menu;
}

namespace MenuSystem::Tweensitions {

using SelectedTween = engine::Tween (*)(Menu& menu, bool isToShow, float duration, engine::RectTransform* targetRect);

} // namespace MenuSystem::Tweensitions
