#pragma once
// A full-screen image over the whole app, driven by game events: each event it listens to fades
// it in (covering the screen) or out (revealing it) over `duration`, and the event paired with it
// is raised when that fade has finished, so that the next step starts only once the screen is
// covered or uncovered. It covers the screen from its creation, in its authored colour, until a
// hide fade removes it: put it in the first scene, on a canvas in front of every menu, and start
// its hide with the event that says the first screen is ready.
//
//   "listenToHideTransition": [{"gameEvent": "events/MenusReady.asset.json",
//                               "toRaiseOnTransitionFinished": "events/FadeFinished.asset.json"}]
//
// Only the image's alpha is animated; a fade in leaves it on at alpha 1, a fade out switches it
// off (its follow-up event is raised just before). A new fade does not stop a running one. From
// the start of a fade out it takes no taps: a tap on what shows through it reaches that.
//
// Stored fields (scene files): duration, listenToShowTransition, listenToHideTransition.
// Entry points: ToggleFader(bool), ToggleInstant(bool).
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "src/menus/transitions/GameEventAndToRaise.h"
#include "src/shared_state/IBaseGameEventListener.h"

#include <vector>

namespace MenuSystem::Tweensitions {

class ScreenFader : public engine::Component, public IBaseGameEventListener {
public:
    static constexpr float kDefaultDuration = 1.0f;

    float duration = kDefaultDuration; // seconds, of every fade an event starts
    std::vector<GameEventAndToRaise> listenToShowTransition;
    std::vector<GameEventAndToRaise> listenToHideTransition;
    engine::Handle<engine::Image> image; // on its own entity, found on creation

    void OnEventRaised(GameEvent* gameEvent) override;
    // Fades the image in (isVisible) or out over `duration`, then runs onFinish (may be empty).
    engine::Tween ToggleFader(bool isVisible, const engine::Callback<>& onFinish);
    // The same over the current frame's time: done with the next frame or so.
    engine::Tween ToggleInstant(bool isVisible, const engine::Callback<>& onFinish);

    static void Reflect(engine::TypeBuilder<ScreenFader>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween Fade(bool isVisible, float seconds, const engine::Callback<>& onFinish);
    static engine::Callback<> Raising(const engine::Handle<GameEvent>& event);
};

} // namespace MenuSystem::Tweensitions
