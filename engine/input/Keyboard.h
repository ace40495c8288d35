#pragma once
// The world's keyboard: samples its KeyInput once a frame, in the input phase, so that every
// component reads the same state during a frame.
//
//   auto& keyboard = GetWorld().GetService<engine::Keyboard>();
//   if (keyboard.GetKeyDown(engine::Key::C)) Capture();
//
// Without a KeyInput (a run with no keyboard) no key is ever down.
#include "engine/core/WorldService.h"
#include "engine/input/Key.h"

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

    void RunPhase(FramePhase phase) override; // input: samples the KeyInput

private:
    KeyInput* input_ = nullptr;
};

} // namespace engine
