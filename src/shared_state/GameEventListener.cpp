/*
 * While enabled, the component is registered on the events of the entries that pass TakesPart, and
 * it answers a raise by searching its own entries. Several entries for one event lead to a single
 * registration, since GameEvent ignores repeats.
 */
#include "src/shared_state/GameEventListener.h"

bool GameEventListener::TakesPart(const GameEventAndResponse& entry) {
    return entry.gameEvent && entry.response.GetPersistentEventCount() > 0;
}

void GameEventListener::OnEnable() {
    for (const GameEventAndResponse& entry : ListenedEventsAndResponses)
        if (TakesPart(entry))
            entry.gameEvent->Register(this);
}

void GameEventListener::OnDisable() {
    for (const GameEventAndResponse& entry : ListenedEventsAndResponses)
        if (TakesPart(entry))
            entry.gameEvent->Deregister(this);
}

void GameEventListener::OnEventRaised(GameEvent* gameEvent) {
    if (!gameEvent)
        return; // an entry left empty answers nothing
    // TakesPart is not tested again here, so a later entry without editor-wired calls still wins
    // over the earlier one that caused the registration.
    for (auto it = ListenedEventsAndResponses.rbegin(); it != ListenedEventsAndResponses.rend(); ++it) {
        if (it->gameEvent.Get() == gameEvent) {
            it->response.Invoke();
            return;
        }
    }
}
