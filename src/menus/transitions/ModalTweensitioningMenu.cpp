/*
 * Switches a dialog's backdrop in step with its tween by wrapping the caller's start and complete
 * callbacks before passing them to PlayTransition.
 */
#include "src/menus/transitions/ModalTweensitioningMenu.h"

namespace MenuSystem::Tweensitions {

void ModalTweensitioningMenu::InitializeDefaults() {
    TweensitioningMenuBase::InitializeDefaults();
    if (engine::Image* image = backdrop.Get())
        image->SetEnabled(false);
}

engine::Tween ModalTweensitioningMenu::ToggleMenu(bool isVisible, const engine::Callback<>& onStart,
                                                  const engine::Callback<>& onComplete) {
    // The wrappers run later, from the tween, so they reach the menu through a handle; once
    // called, each still runs the caller's callback if the menu has gone.
    const engine::Handle<ModalTweensitioningMenu> self(this);
    const auto start = engine::Callback<>::FromFunction([self, isVisible, onStart] {
        ModalTweensitioningMenu* menu = self.Get();
        if (isVisible && menu)
            if (engine::Image* image = menu->backdrop.Get())
                image->SetEnabled(true);
        if (onStart)
            onStart();
        if (menu)
            menu->onStartShowing.Invoke();
    });
    const auto complete = engine::Callback<>::FromFunction([self, isVisible, onComplete] {
        ModalTweensitioningMenu* menu = self.Get();
        // A hide keeps the backdrop on until its tween is over, then turns it off before
        // onComplete runs.
        if (!isVisible && menu)
            if (engine::Image* image = menu->backdrop.Get())
                image->SetEnabled(false);
        if (onComplete)
            onComplete();
    });
    return PlayTransition(isVisible, start, complete, modalRect.Get());
}

} // namespace MenuSystem::Tweensitions
