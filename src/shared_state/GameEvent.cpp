/*
 * Keeps a duplicate-free list of listeners and calls them synchronously, newest first. Both raise
 * methods end in TellListeners and differ only in the event they pass on. Each entry pairs the raw
 * listener pointer with an engine handle, so the walk can pass over a destroyed engine object. A
 * listener that is not an engine object has no such check and must deregister before it is
 * destroyed.
 */
#include "src/shared_state/GameEvent.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <string>
#include <utility>

GameEvent::GameEvent(std::string name) : DataAsset(std::move(name)) {}

void GameEvent::Register(IBaseGameEventListener* passedEvent) {
    if (!passedEvent)
        throw engine::ArgumentMissingError("passedEvent");
    const auto same = [passedEvent](const Registration& r) { return r.listener == passedEvent; };
    if (std::any_of(eventListeners.begin(), eventListeners.end(), same))
        return;
    // The cast gives null for a listener that is not an engine object; TellListeners takes the
    // resulting empty Id to mean that no lifetime check applies.
    eventListeners.push_back(
        {passedEvent, engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(passedEvent))});
}

void GameEvent::Deregister(IBaseGameEventListener* passedEvent) {
    const auto it = std::find_if(eventListeners.begin(), eventListeners.end(),
                                 [passedEvent](const Registration& r) { return r.listener == passedEvent; });
    if (it != eventListeners.end())
        eventListeners.erase(it);
}

void GameEvent::Raise() {
    TellListeners(this);
}

void GameEvent::RaiseFor(GameEvent* gameEvent) {
    TellListeners(gameEvent);
}

void GameEvent::TellListeners(GameEvent* passed) {
    // Backwards, reading the list afresh at every step: a listener may remove itself.
    for (int index = static_cast<int>(eventListeners.size()) - 1; index >= 0; --index) {
        // With listeners A, B and C the walk starts at 2. If C removes itself, index 1 is still B;
        // if C removes all three, index 1 meets an empty list and this throws.
        if (index >= static_cast<int>(eventListeners.size()))
            throw engine::OutOfRangeError("The listeners of event '" + GetName() +
                                          "' were removed while it was being "
                                          "raised: position " +
                                          std::to_string(index) + " is past the " +
                                          std::to_string(eventListeners.size()) + " left.");
        // Copied, because the callback may erase from or append to the vector, which could leave a
        // reference into it dangling.
        const Registration registration = eventListeners[static_cast<std::size_t>(index)];
        if (registration.object.Id().IsEmpty() || registration.object)
            registration.listener->OnEventRaised(passed);
    }
}

void GameEvent::Reflect(engine::TypeBuilder<GameEvent>& t) {
    t.EntryPoint("Raise", &GameEvent::Raise);
    t.EntryPoint("RaiseFor", &GameEvent::RaiseFor);
}
