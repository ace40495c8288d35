#pragma once
// A list of callbacks invoked together, with no or one argument.
//
// Persistent calls come from editor data (a target object, an entry point's name and the call the
// loader resolved); run-time listeners are added and removed by code. Invoke calls the persistent
// calls first, then the listeners, each in the order added. A persistent call whose target no
// longer exists is skipped.
//
//   engine::Signal<bool> onToggled;
//   onToggled.AddListener(engine::Callback<bool>(this, &Panel::OnToggled));
//   onToggled.Invoke(true);
#include "engine/core/Callback.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    struct PersistentCall {
        Handle<Object> target;            // the object whose entry point is called
        std::string entryPoint;           // the entry point's name, as authored
        std::function<void(const Args&...)> call; // bound by the loader
    };

    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

    void AddListener(Callback<Args...> listener) { listeners_.push_back(std::move(listener)); }
    // Removes the first listener with the same key.
    void RemoveListener(const Callback<Args...>& listener) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [&](const Callback<Args...>& l) { return l.Key() == listener.Key(); });
        if (it != listeners_.end())
            listeners_.erase(it);
    }
    void RemoveAllListeners() { listeners_.clear(); } // the persistent calls stay
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every persistent call, then every listener. Callbacks added during the call are not
    // called this time; a listener removed during the call before its turn is not called.
    void Invoke(const Args&... args) {
        const std::size_t persistentCount = persistent_.size();
        for (std::size_t i = 0; i < persistentCount && i < persistent_.size(); ++i) {
            const PersistentCall& p = persistent_[i];
            if (p.call && (p.target.Id().IsEmpty() || p.target))
                p.call(args...);
        }
        const std::size_t listenerCount = listeners_.size();
        for (std::size_t i = 0; i < listenerCount && i < listeners_.size(); ++i) {
            Callback<Args...> listener = listeners_[i];
            listener(args...);
        }
    }

private:
    std::vector<PersistentCall> persistent_;
    std::vector<Callback<Args...>> listeners_;
};

} // namespace engine
