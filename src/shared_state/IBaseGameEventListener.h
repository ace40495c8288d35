#pragma once
// Something told when a GameEvent it is registered on is raised.

class GameEvent;

class IBaseGameEventListener {
public:
    virtual ~IBaseGameEventListener() = default;
    // `gameEvent` is the event raised (or, through GameEvent::RaiseFor, the event to react to as
    // though it had been raised; nullptr when that call was given none).
    virtual void OnEventRaised(GameEvent* gameEvent) = 0;
};
