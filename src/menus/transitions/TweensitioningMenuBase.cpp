/*
 * Sends a menu's transition to its settings asset, or to the instant switch when it has none, so
 * that subclasses need not tell the two cases apart.
 */
#include "src/menus/transitions/TweensitioningMenuBase.h"

#include "engine/core/Log.h"

namespace MenuSystem::Tweensitions {

engine::Tween TweensitioningMenuBase::PlayTransition(bool isVisible, const engine::Callback<>& onStart,
                                                     const engine::Callback<>& onComplete,
                                                     engine::RectTransform* targetRect) {
    if (TweensitioningMenuSettings* settings = tweensitioningMenuSettings.Get())
        return settings->Transition(*this, isVisible, onStart, onComplete, targetRect);
    // Logged once per menu object and not per toggle; the flag is not reset, so a menu that gets
    // settings and loses them again stays silent.
    if (!reportedNoSettings_) {
        reportedNoSettings_ = true;
        engine::Log::Error(ClassName() + " '" + GetEntity().GetName() +
                               "' has no tweensitioningMenuSettings: it switches without animation",
                           this);
    }
    return TweensitioningMenuSettings::Instant(*this, isVisible, onStart, onComplete);
}

void TweensitioningMenuBase::Reflect(engine::TypeBuilder<TweensitioningMenuBase>& t) {
    t.Base<Menu>();
    t.Field("tweensitioningMenuSettings", &TweensitioningMenuBase::tweensitioningMenuSettings);
    t.Field("onStartShowing", &TweensitioningMenuBase::onStartShowing);
    // A call by name passes empty callbacks, which the steps of a transition test before calling.
    t.EntryPointFn<bool>("ToggleMenu", [](TweensitioningMenuBase& m, bool visible) { m.ToggleMenu(visible, {}, {}); });
}

} // namespace MenuSystem::Tweensitions
