#pragma once
// A menu that comes and goes with the animation its settings asset names (a scale or a fade)
// instead of switching at once; the MenuTransitionManager plays these as it moves between
// screens. onStartShowing runs when a show starts (editor data wires what a screen does as it
// appears: filling it for the current instrument, refreshing its numbers...).
//
//   menu->ToggleMenu(true, {}, engine::Callback<>::FromFunction([] { ... }));   // shown, then this
//
// ToggleMenu does not look at the menu's state: showing a shown menu plays the show again from
// its start value, and a toggle during a transition starts a second tween beside the first. A
// menu without settings is logged and switches without animation, its callbacks in order.
//
// Stored fields (scene files): Menu's, then tweensitioningMenuSettings (asset), onStartShowing
// (signal). Entry point: ToggleMenu(bool).
#include "engine/core/Callback.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "src/menus/Menu.h"
#include "src/menus/transitions/TweensitioningMenuSettings.h"

namespace engine {
class RectTransform;
}

namespace MenuSystem::Tweensitions {

class TweensitioningMenuBase : public Menu {
public:
    engine::Handle<TweensitioningMenuSettings> tweensitioningMenuSettings;
    engine::Signal<> onStartShowing;

    // Starts a show (isVisible) or hide; returns its tween (inactive once it is over). The
    // callbacks run later, on the main loop, in the order of TweensitioningMenuSettings.
    virtual engine::Tween ToggleMenu(bool isVisible, const engine::Callback<>& onStart,
                                     const engine::Callback<>& onComplete) = 0;

    // Whether a show started from now on lets the menu take taps from its first frame instead of
    // only once it is over (the transition manager's new top; a plain show takes none).
    bool GetTakesTapsWhileShowing() const { return takesTapsWhileShowing_; }
    void SetTakesTapsWhileShowing(bool value) { takesTapsWhileShowing_ = value; }

    static void Reflect(engine::TypeBuilder<TweensitioningMenuBase>& t);

protected:
    // Through the settings, or without animation when there are none.
    engine::Tween PlayTransition(bool isVisible, const engine::Callback<>& onStart,
                                 const engine::Callback<>& onComplete, engine::RectTransform* targetRect);

private:
    bool reportedNoSettings_ = false;
    bool takesTapsWhileShowing_ = false;
};

} // namespace MenuSystem::Tweensitions
