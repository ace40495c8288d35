/*
 * Builds the tweens that scale or fade a menu, to which TweensitioningMenuSettings adds easing and
 * callbacks afterwards, and finds them by name.
 */
#include "src/menus/transitions/Transitions.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/Menu.h"

namespace MenuSystem::Tweensitions {

engine::Tween Transitions::ScalingTransition(Menu& menu, bool isToShow, float duration,
                                             engine::RectTransform* targetRect) {
    engine::Transform& target = targetRect ? targetRect->GetTransform() : menu.GetTransform();
    auto& tweens = menu.GetWorld().GetService<engine::TweenManager>();
    // The start is fixed and not read from the target: a hide begun at scale 0.6 starts from 1
    // again.
    return tweens.ScaleTo(target, isToShow ? 1.0f : 0.0f, duration).From(isToShow ? 0.0f : 1.0f);
}

engine::Tween Transitions::FadingTransition(Menu& menu, bool isToShow, float duration, engine::RectTransform*) {
    auto& tweens = menu.GetWorld().GetService<engine::TweenManager>();
    engine::CanvasGroup* group = menu.canvasGroup();
    if (!group)
        return tweens.DelayedCall(duration, [] {}, &menu);
    return tweens
        .FloatTo(*group, &engine::CanvasGroup::GetAlpha, &engine::CanvasGroup::SetAlpha, isToShow ? 1.0f : 0.0f,
                 duration)
        .From(isToShow ? 0.0f : 1.0f);
}

SelectedTween Transitions::Find(std::string_view methodName) {
    // Names are compared exactly, case included, and come from stored settings: renaming one here
    // makes assets with the old name fail in TransitionInfo::OnAfterLoad.
    if (methodName == "ScalingTransition")
        return &Transitions::ScalingTransition;
    if (methodName == "FadingTransition")
        return &Transitions::FadingTransition;
    return nullptr;
}

} // namespace MenuSystem::Tweensitions
