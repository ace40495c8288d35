#pragma once
// Keys queued by tests and scripts, and by front-ends from their key callbacks: each frame's
// sampling turns the queue into that frame's state. A key changes at most once a frame, so a
// press and a release queued together give a frame in which it went down, then one in which it
// went up (a tap); whatever else is queued for that key waits for the following frames.
//
//   engine::QueuedKeyInput keys;
//   keys.Tap(engine::Key::C);
//   keys.Sample();   // WentDown(C), IsHeld(C)
//   keys.Sample();   // WentUp(C)
#include "engine/input/KeyInput.h"

#include <array>
#include <vector>

namespace engine {

class QueuedKeyInput final : public KeyInput {
public:
    void Press(Key key);   // ignored while the key is down
    void Release(Key key); // ignored while the key is up
    void Tap(Key key) { Press(key), Release(key); }
    void ReleaseAll(); // every held key comes up (a window that lost the focus)
    bool HasQueuedEvents() const { return !queue_.empty(); }

    void Sample() override;
    bool IsHeld(Key key) const override { return At(held_, key); }
    bool WentDown(Key key) const override { return At(down_, key); }
    bool WentUp(Key key) const override { return At(up_, key); }

private:
    struct Event {
        Key key;
        bool down;
    };
    static bool At(const std::array<bool, kKeyCount>& keys, Key key);

    std::vector<Event> queue_, deferred_;
    std::array<bool, kKeyCount> held_{}, down_{}, up_{};
};

} // namespace engine
