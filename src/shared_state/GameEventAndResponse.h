#pragma once
// One line of a GameEventListener: an event (may be left empty) and the signal that answers it.
#include "src/shared_state/GameEvent.h"

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"

struct GameEventAndResponse {
    engine::Handle<GameEvent> gameEvent; // the event to answer
    engine::Signal<> response;           // what to do when it is raised; wired in editor data

    static void Reflect(engine::TypeBuilder<GameEventAndResponse>& t) {
        t.Field("gameEvent", &GameEventAndResponse::gameEvent);
        t.Field("response", &GameEventAndResponse::response);
    }
};
