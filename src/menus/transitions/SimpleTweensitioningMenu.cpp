/*
 * Plays the show or hide of a whole menu on its own rect, and adds the onStartShowing signal to
 * the start of shows but not of hides.
 */
#include "src/menus/transitions/SimpleTweensitioningMenu.h"

#include "engine/core/Entity.h"

namespace MenuSystem::Tweensitions {

void SimpleTweensitioningMenu::InitializeDefaults() {
    TweensitioningMenuBase::InitializeDefaults();
    // Until this is filled, PlayTransition is given a null rect, and ScalingTransition then scales
    // the menu's own transform.
    rectTransform = GetEntity().GetComponent<engine::RectTransform>();
}

engine::Tween SimpleTweensitioningMenu::ToggleMenu(bool isVisible, const engine::Callback<>& onStart,
                                                   const engine::Callback<>& onComplete) {
    const engine::Handle<SimpleTweensitioningMenu> self(this);
    const auto start = engine::Callback<>::FromFunction([self, isVisible, onStart] {
        if (onStart)
            onStart();
        if (isVisible)
            if (SimpleTweensitioningMenu* menu = self.Get())
                menu->onStartShowing.Invoke();
    });
    return PlayTransition(isVisible, start, onComplete, rectTransform.Get());
}

} // namespace MenuSystem::Tweensitions
