#pragma once
// The page's keyboard as engine keys (a desktop browser plays with keys as the desktop window
// does): keydown and keyup on the document by KeyboardEvent.code ("KeyA", "Digit7", "Enter"...),
// queued as they come and taken by the frame's sample; repeats are ignored, and every held key
// comes up when the page loses the focus. Keys the game does not know are left to the browser.
//
//   engine::BrowserKeyInput keys;
//   world.GetService<engine::Keyboard>().SetKeyInput(&keys);
#include "engine/input/Key.h"
#include "engine/input/KeyInput.h"
#include "engine/input/QueuedKeyInput.h"

#include <optional>
#include <string_view>

namespace engine {

class BrowserKeyInput final : public KeyInput {
public:
    BrowserKeyInput();           // listens from now on
    ~BrowserKeyInput() override; // and stops listening
    BrowserKeyInput(const BrowserKeyInput&) = delete;
    BrowserKeyInput& operator=(const BrowserKeyInput&) = delete;

    void Sample() override;
    bool IsHeld(Key key) const override { return keys_.IsHeld(key); }
    bool WentDown(Key key) const override { return keys_.WentDown(key); }
    bool WentUp(Key key) const override { return keys_.WentUp(key); }

    static std::optional<Key> FromCode(std::string_view code); // KeyboardEvent.code to a key
    QueuedKeyInput& Queue() { return keys_; }                  // for the event callbacks

private:
    QueuedKeyInput keys_;
};

} // namespace engine
