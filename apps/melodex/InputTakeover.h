#pragma once
// The world's pointer and key inputs taken over by an automation (a script, the monkey) and given
// back when it ends, unless something else has taken them since: what the automation plays goes
// into the queues here instead of coming from the player's mouse and keys.
//
//   InputTakeover input(world);
//   input.TakePointer();                 // the UI's pointer now reads input.Pointer()
//   input.Pointer().Tap(0, {120, 300});
#include "engine/input/QueuedKeyInput.h"
#include "engine/input/QueuedPointerInput.h"

namespace engine {
class World;
}

class InputTakeover {
public:
    explicit InputTakeover(engine::World& world) : world_(world) {}
    ~InputTakeover();
    InputTakeover(const InputTakeover&) = delete;
    InputTakeover& operator=(const InputTakeover&) = delete;

    void TakePointer();
    void TakeKeys();
    engine::QueuedPointerInput& Pointer() { return pointer_; }
    engine::QueuedKeyInput& Keys() { return keys_; }

private:
    engine::World& world_;
    engine::QueuedPointerInput pointer_;
    engine::QueuedKeyInput keys_;
    engine::PointerInput* previousPointer_ = nullptr;
    engine::KeyInput* previousKeys_ = nullptr;
};
