/*
 * Fades the entity's own image when an event it listens to is raised, and raises the paired event
 * when the fade is over. OnEventRaised finds the entry and goes through ToggleFader to Fade, where
 * timed and instant fades meet. The callbacks set in Fade switch the image on, decide whether it
 * takes taps and run the follow-up. Listening lasts from OnEnable to OnDisable, and OnCreate has
 * to find the image first, or a fade only waits out its time.
 */
#include "src/menus/transitions/ScreenFader.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace MenuSystem::Tweensitions {

void ScreenFader::OnCreate() {
    image = GetEntity().GetComponent<engine::Image>();
    if (engine::Image* i = image.Get())
        i->SetEnabled(true);
}

void ScreenFader::OnEnable() {
    for (const auto* list : {&listenToShowTransition, &listenToHideTransition})
        for (const GameEventAndToRaise& entry : *list)
            if (entry.IsSet())
                entry.gameEvent->Register(this);
}

// Asks only for a live event, where OnEnable asks for IsSet, so an entry that lost its other half
// in the meantime is still deregistered.
void ScreenFader::OnDisable() {
    for (const auto* list : {&listenToShowTransition, &listenToHideTransition})
        for (const GameEventAndToRaise& entry : *list)
            if (GameEvent* event = entry.gameEvent.Get())
                event->Deregister(this);
}

// The event is held by handle because it is raised only when a fade ends; if it has gone by then,
// nothing is raised.
engine::Callback<> ScreenFader::Raising(const engine::Handle<GameEvent>& event) {
    return engine::Callback<>::FromFunction([event] {
        if (GameEvent* e = event.Get())
            e->Raise();
    });
}

// In each list only the first complete entry for the event counts, so a second follow-up for the
// same event is not raised. An event found in both lists starts both fades, the show first.
void ScreenFader::OnEventRaised(GameEvent* gameEvent) {
    if (!gameEvent)
        return;
    const auto first = [gameEvent](const std::vector<GameEventAndToRaise>& list) -> const GameEventAndToRaise* {
        for (const GameEventAndToRaise& entry : list)
            if (entry.IsSet() && entry.gameEvent.Get() == gameEvent) // a half-set entry takes no part
                return &entry;
        return nullptr;
    };
    // Copied before the first fade: raising may be answered by changes to these lists.
    const GameEventAndToRaise* show = first(listenToShowTransition);
    const GameEventAndToRaise* hide = first(listenToHideTransition);
    const engine::Handle<GameEvent> afterShow = show ? show->toRaiseOnTransitionFinished : nullptr;
    const engine::Handle<GameEvent> afterHide = hide ? hide->toRaiseOnTransitionFinished : nullptr;
    if (show)
        ToggleFader(true, Raising(afterShow));
    if (hide)
        ToggleFader(false, Raising(afterHide));
}

engine::Tween ScreenFader::ToggleFader(bool isVisible, const engine::Callback<>& onFinish) {
    return Fade(isVisible, duration, onFinish);
}

engine::Tween ScreenFader::ToggleInstant(bool isVisible, const engine::Callback<>& onFinish) {
    // At a frame time of 0.016 s this is a fade of 0.016 s: the same tween with the same
    // callbacks, so callers can rely on the same order of steps.
    return Fade(isVisible, static_cast<float>(GetWorld().GetTime().deltaTime), onFinish);
}

// The start alpha is fixed at 0 or 1 and not taken from the image: a show begun while a hide has
// reached 0.4 starts again from 0.
engine::Tween ScreenFader::Fade(bool isVisible, float seconds, const engine::Callback<>& onFinish) {
    engine::Image* target = image.Get();
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    if (!target) // nothing to fade: the sequence still goes on
        return tweens.DelayedCall(seconds, [onFinish] {
            if (onFinish)
                onFinish();
        }, this);
    const engine::Handle<engine::Image> handle(target);
    return tweens
        .FloatTo(
            *target, [target] { return target->GetColor().a; },
            [target](float alpha) {
                glm::vec4 c = target->GetColor();
                c.a = alpha;
                target->SetColor(c);
            },
            isVisible ? 1.0f : 0.0f, seconds)
        .From(isVisible ? 0.0f : 1.0f)
        .OnStart([handle, isVisible] {
            // Revealing, it no longer takes taps: what shows through it is there to be tapped.
            if (engine::Image* i = handle.Get()) {
                i->SetEnabled(true);
                i->SetRaycastTarget(isVisible);
            }
        })
        .OnComplete([handle, isVisible, onFinish] {
            if (onFinish)
                onFinish();
            if (!isVisible)
                if (engine::Image* i = handle.Get())
                    i->SetEnabled(false);
        });
}

void ScreenFader::Reflect(engine::TypeBuilder<ScreenFader>& t) {
    t.Field("duration", &ScreenFader::duration, 0.0f, 60.0f);
    t.Field("listenToShowTransition", &ScreenFader::listenToShowTransition);
    t.Field("listenToHideTransition", &ScreenFader::listenToHideTransition);
    // Fades started by name have no follow-up, so no event is raised when they end.
    t.EntryPointFn<bool>("ToggleFader", [](ScreenFader& f, bool visible) { f.ToggleFader(visible, {}); });
    t.EntryPointFn<bool>("ToggleInstant", [](ScreenFader& f, bool visible) { f.ToggleInstant(visible, {}); });
}

} // namespace MenuSystem::Tweensitions
