/*
 * Turns one show or hide of a menu into a tween whose callbacks switch the menu's visibility and
 * input. Transition picks the function and the length, Instant uses an empty delayed call of zero
 * length, and both end in Attach, which fixes the order of the steps. The callbacks run later than
 * these methods, so they hold the menu by handle and the caller's callbacks by copy. Nothing about
 * a single menu is kept here, which lets several share one asset.
 */
#include "src/menus/transitions/TweensitioningMenuSettings.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "src/menus/transitions/Transitions.h"
#include "src/menus/transitions/TweensitioningMenuBase.h"

namespace MenuSystem::Tweensitions {

engine::Tween TweensitioningMenuSettings::Transition(TweensitioningMenuBase& menu, bool isToShow,
                                                     const engine::Callback<>& onStart,
                                                     const engine::Callback<>& onComplete,
                                                     engine::RectTransform* targetRect) {
    if (!transitionInfo.TheSelectedTween) {
        // The flag belongs to the asset, so of all the menus sharing it only the first to toggle
        // causes a log entry.
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::Log::Error("menu settings '" + GetName() +
                                   "' name no transition (methodName is empty): its menus switch without animation",
                               this);
        }
        return Instant(menu, isToShow, onStart, onComplete);
    }
    // Shorter, never longer (a reduced duration that is negative or not a number is not used).
    const bool reduced = reduceMotion && reduceMotion->Value() && reducedDuration >= 0.0f && reducedDuration < duration;
    // With reduced motion on, a duration of 0.25 and a reducedDuration of 0.05 give 0.05 s; a
    // duration of 0.03 stays 0.03, since 0.05 is not below it.
    engine::Tween tween = transitionInfo.TheSelectedTween(menu, isToShow, reduced ? reducedDuration : duration, targetRect);
    tween.SetEase(isToShow ? openingEaseType : closingEaseType);
    // The fade is recognised by its function. Another transition that moves nothing would have to
    // be added to this test, or its menus would take no taps until the show is over.
    return Attach(tween, menu, isToShow, onStart, onComplete,
                  transitionInfo.TheSelectedTween == &Transitions::FadingTransition);
}

engine::Tween TweensitioningMenuSettings::Instant(TweensitioningMenuBase& menu, bool isToShow,
                                                  const engine::Callback<>& onStart,
                                                  const engine::Callback<>& onComplete) {
    auto& tweens = menu.GetWorld().GetService<engine::TweenManager>();
    return Attach(tweens.DelayedCall(0.0f, [] {}, &menu), menu, isToShow, onStart, onComplete, true);
}

engine::Tween TweensitioningMenuSettings::Attach(engine::Tween tween, TweensitioningMenuBase& menu, bool isToShow,
                                                 const engine::Callback<>& onStart,
                                                 const engine::Callback<>& onComplete, bool standsStill) {
    const engine::Handle<TweensitioningMenuBase> target(&menu);
    if (isToShow) {
        // A menu that moves in takes no taps until it stands; one that fades in may take them at once.
        const bool live = standsStill && menu.GetTakesTapsWhileShowing();
        tween.OnStart([target, onStart, live] {
            if (TweensitioningMenuBase* m = target.Get()) {
                m->Show();
                if (onStart)
                    onStart();
                // Set last, so that this value stands whatever Show or onStart did to the menu's
                // input.
                m->SetIsInteractable(live);
            }
        });
        // onComplete runs even if the menu has gone, whereas the onStart of a show is skipped
        // along with it.
        tween.OnComplete([target, onComplete] {
            if (onComplete)
                onComplete();
            if (TweensitioningMenuBase* m = target.Get())
                m->SetIsInteractable(true);
        });
    } else {
        tween.OnStart([target, onStart] {
            if (onStart)
                onStart();
            if (TweensitioningMenuBase* m = target.Get())
                m->SetIsInteractable(false);
        });
        tween.OnComplete([target, onComplete] {
            // Hidden first, so that onComplete finds the menu already off and may show it again
            // without this Hide undoing that.
            if (TweensitioningMenuBase* m = target.Get())
                m->Hide();
            if (onComplete)
                onComplete();
        });
    }
    return tween;
}

void TweensitioningMenuSettings::Reflect(engine::TypeBuilder<TweensitioningMenuSettings>& t) {
    t.Field("transitionInfo", &TweensitioningMenuSettings::transitionInfo);
    t.Field("duration", &TweensitioningMenuSettings::duration, 0.0f, 60.0f);
    t.Field("openingEaseType", &TweensitioningMenuSettings::openingEaseType);
    t.Field("closingEaseType", &TweensitioningMenuSettings::closingEaseType);
    t.Field("reduceMotion", &TweensitioningMenuSettings::reduceMotion);
    // Registered without limits, unlike duration; Transition tests the value each time instead.
    t.Field("reducedDuration", &TweensitioningMenuSettings::reducedDuration);
}

} // namespace MenuSystem::Tweensitions
