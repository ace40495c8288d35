#include "engine/input/QueuedKeyInput.h"

#include <algorithm>
#include <utility>

namespace engine {

bool QueuedKeyInput::At(const std::array<bool, kKeyCount>& keys, Key key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCount && keys[static_cast<std::size_t>(index)];
}

void QueuedKeyInput::Press(Key key) {
    if (static_cast<int>(key) >= 0 && key < Key::Count)
        queue_.push_back({key, true});
}

void QueuedKeyInput::Release(Key key) {
    if (static_cast<int>(key) >= 0 && key < Key::Count)
        queue_.push_back({key, false});
}

void QueuedKeyInput::ReleaseAll() {
    // Keys still waiting to come down count as held too: they come up after.
    std::array<bool, kKeyCount> willBeHeld = held_;
    for (const Event& e : queue_)
        willBeHeld[static_cast<std::size_t>(e.key)] = e.down;
    for (int i = 0; i < kKeyCount; ++i)
        if (willBeHeld[static_cast<std::size_t>(i)])
            queue_.push_back({static_cast<Key>(i), false});
}

void QueuedKeyInput::Sample() {
    down_.fill(false);
    up_.fill(false);
    std::array<bool, kKeyCount> changed{};
    deferred_.clear();
    for (const Event& e : queue_) {
        const auto index = static_cast<std::size_t>(e.key);
        // Once a key has changed (or has an event waiting), the rest of its events wait too, so
        // that they keep their order.
        const bool waiting =
            std::any_of(deferred_.begin(), deferred_.end(), [&](const Event& d) { return d.key == e.key; });
        if (changed[index] || waiting) {
            deferred_.push_back(e);
            continue;
        }
        if (held_[index] == e.down)
            continue; // a press of a held key or a release of a free one changes nothing
        held_[index] = e.down;
        (e.down ? down_ : up_)[index] = true;
        changed[index] = true;
    }
    std::swap(queue_, deferred_);
    deferred_.clear();
}

} // namespace engine
