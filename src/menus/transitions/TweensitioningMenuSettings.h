#pragma once
// How a group of menus come and go: the transition (a scale or a fade, see Transitions), its
// length and its easing each way. Several menus may share one settings asset.
//
//   {"type": "MenuSystem.Tweensitions.TweensitioningMenuSettings", "fields": {
//       "transitionInfo": {"methodName": "ScalingTransition"},
//       "duration": 0.25, "openingEaseType": "OutBack", "closingEaseType": "InBack",
//       "reduceMotion": "variables/ReduceMotion.asset.json"}}
//
// While `reduceMotion` (the player's "Reduce motion" setting) is on, a transition takes
// reducedDuration (0.05 s unless set), the same steps in the same order.
//
// Transition builds one transition of a menu and fixes the order of what happens around it:
//
//   show starts      menu.Show(), onStart, the menu stops taking input
//   show completes   onComplete, the menu takes input
//   hide starts      onStart, the menu stops taking input
//   hide completes   menu.Hide(), onComplete
//
// so a menu never takes input while it moves. A settings asset naming no transition (an empty
// methodName) is an authoring mistake: its menus are logged once and switch without animation, in
// the same order. A name no transition has fails the asset's load ("methodName field is empty.").
#include "engine/core/Callback.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseField.h"
#include "engine/tween/Tween.h"
#include "src/menus/transitions/TransitionInfo.h"
#include "src/shared_state/BoolVariable.h"

#include <string>

namespace engine {
class RectTransform;
}

namespace MenuSystem::Tweensitions {

class TweensitioningMenuBase;

class TweensitioningMenuSettings : public engine::DataAsset {
public:
    static constexpr float kDefaultDuration = 0.25f;
    static constexpr float kDefaultReducedDuration = 0.05f;

    TransitionInfo transitionInfo;
    float duration = kDefaultDuration;            // seconds, both ways
    engine::Ease openingEaseType = engine::Ease::Linear;
    engine::Ease closingEaseType = engine::Ease::Linear;
    engine::Handle<BoolVariable> reduceMotion;         // optional
    float reducedDuration = kDefaultReducedDuration; // seconds, while reduceMotion is on

    explicit TweensitioningMenuSettings(std::string name = {}) : engine::DataAsset(std::move(name)) {}

    // The tween of one show (isToShow) or hide of `menu`, with the callbacks in the order above;
    // onStart and onComplete may be empty.
    engine::Tween Transition(TweensitioningMenuBase& menu, bool isToShow, const engine::Callback<>& onStart,
                             const engine::Callback<>& onComplete, engine::RectTransform* targetRect);

    // The same switch without animation, for a menu that has no settings (or settings naming no
    // transition): its callbacks come in the same order, with the next tween update.
    static engine::Tween Instant(TweensitioningMenuBase& menu, bool isToShow, const engine::Callback<>& onStart,
                                 const engine::Callback<>& onComplete);

    void OnAfterLoad() override { transitionInfo.OnAfterLoad(); }

    static void Reflect(engine::TypeBuilder<TweensitioningMenuSettings>& t);

private:
    // standsStill: nothing moves on the screen (a fade, an instant switch), so a menu that takes
    // taps while showing (TweensitioningMenuBase::GetTakesTapsWhileShowing) may take them now.
    static engine::Tween Attach(engine::Tween tween, TweensitioningMenuBase& menu, bool isToShow,
                                const engine::Callback<>& onStart, const engine::Callback<>& onComplete,
                                bool standsStill);
    bool reportedMissing_ = false;
};

} // namespace MenuSystem::Tweensitions
