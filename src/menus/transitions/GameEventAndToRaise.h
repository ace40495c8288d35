#pragma once
// One line of a ScreenFader: the event that starts a fade, and the event raised once that fade
// has finished. The line takes part only when both are set.
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/GameEvent.h"

namespace MenuSystem::Tweensitions {

struct GameEventAndToRaise {
    engine::Handle<GameEvent> gameEvent;
    engine::Handle<GameEvent> toRaiseOnTransitionFinished;

    bool IsSet() const { return gameEvent && toRaiseOnTransitionFinished; }

    static void Reflect(engine::TypeBuilder<GameEventAndToRaise>& t) {
        t.Field("gameEvent", &GameEventAndToRaise::gameEvent);
        t.Field("toRaiseOnTransitionFinished", &GameEventAndToRaise::toRaiseOnTransitionFinished);
    }
};

} // namespace MenuSystem::Tweensitions
