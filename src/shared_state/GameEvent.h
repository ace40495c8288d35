#pragma once
// A data asset that stands for a one-off happening with no value (the request to show the AR
// message, the end of a fade). Raising it tells every registered listener at once, on the main
// loop, before Raise returns.
//
//   fadeFinished->Register(this);     // an IBaseGameEventListener
//   fadeFinished->Raise();            // this->OnEventRaised(fadeFinished)
//   fadeFinished->Deregister(this);
//
// Listeners are called from the last registered to the first. A listener may deregister itself
// while it is called; one registered during a raise is first called by the next raise. If other
// listeners are removed during a raise so that the list is shorter than the walk's position, the
// raise stops with an OutOfRangeError. The event does not own its listeners, and the list lives
// for the run only (it is not stored with the asset). A listener that is an engine object and no
// longer exists is passed over.
#include "src/shared_state/IBaseGameEventListener.h"

#include "engine/core/DataAsset.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

class GameEvent : public engine::DataAsset {
public:
    explicit GameEvent(std::string name = {});

    void Register(IBaseGameEventListener* passedEvent);   // appended unless already there
    void Deregister(IBaseGameEventListener* passedEvent); // removed if there
    virtual void Raise();                                 // each listener gets this event
    virtual void RaiseFor(GameEvent* gameEvent);          // each listener of this event gets `gameEvent`

    static void Reflect(engine::TypeBuilder<GameEvent>& t);

    int ListenerCount() const { return static_cast<int>(eventListeners.size()); }
    IBaseGameEventListener* ListenerAt(int index) const {
        return eventListeners.at(static_cast<std::size_t>(index)).listener;
    }

private:
    struct Registration {
        IBaseGameEventListener* listener;
        engine::Handle<engine::Object> object; // the listener as an engine object, if it is one
    };

    void TellListeners(GameEvent* passed);

    std::vector<Registration> eventListeners; // in registration order
};
