#pragma once
// The world's keyboard: samples its KeyInput once a frame, in the input phase, so that every
// component reads the same state during a frame.
//
//   auto& keyboard = GetWorld().GetService<engine::Keyboard>();
//   if (keyboard.GetKeyDown(engine::Key::C)) Capture();
//
// Without a KeyInput (a run with no keyboard) no key is ever down.
//
// A component that answers a key that came down (a shortcut pressing its button, a letter typed
// into the answer) says so with Use(key); a tool that wants a key only when nothing else took it
// (the capture on C, which is also a letter) asks WasUsed(key) at the end of the frame. Uses are
// forgotten when the next frame samples the keys.
#include "engine/core/WorldService.h"
#include "engine/input/Key.h"

#include <array>

namespace engine {

class KeyInput;

class Keyboard final : public WorldService {
public:
    explicit Keyboard(World& world);
    ~Keyboard() override;

    void SetKeyInput(KeyInput* input); // not owned; nullptr: no keyboard
    KeyInput* GetKeyInput() const { return input_; }

    bool GetKey(Key key) const;     // held during this frame
    bool GetKeyDown(Key key) const; // came down in this frame
    bool GetKeyUp(Key key) const;   // came up in this frame

    void Use(Key key);            // something answered this frame's press of the key
    bool WasUsed(Key key) const;  // something did, this frame

    void RunPhase(FramePhase phase) override; // input: samples the KeyInput

private:
    KeyInput* input_ = nullptr;
    std::array<bool, kKeyCount> used_{};
};

} // namespace engine
