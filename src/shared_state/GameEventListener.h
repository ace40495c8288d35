#pragma once
// A component that answers game events with signals wired in editor data.
//
// While enabled it is registered on the event of every entry whose event is set and whose
// response has at least one persistent (editor-wired) call; run-time listeners do not count.
// When an event reaches it, the last entry naming that event invokes its response; earlier
// entries for the same event never answer, and an event without an entry is ignored.
#include "src/shared_state/GameEventAndResponse.h"
#include "src/shared_state/IBaseGameEventListener.h"

#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"

#include <vector>

class GameEventListener : public engine::Component, public IBaseGameEventListener {
public:
    std::vector<GameEventAndResponse> ListenedEventsAndResponses; // authored in editor data

    void OnEventRaised(GameEvent* gameEvent) override;

    static void Reflect(engine::TypeBuilder<GameEventListener>& t) {
        t.Field("ListenedEventsAndResponses", &GameEventListener::ListenedEventsAndResponses);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool TakesPart(const GameEventAndResponse& entry);
};
