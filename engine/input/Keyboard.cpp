/*
 * Forwards key queries to a borrowed KeyInput and keeps per-key use marks, renewing both in the
 * world's input phase.
 */
#include "engine/input/Keyboard.h"

#include "engine/core/World.h"
#include "engine/input/KeyInput.h"

namespace engine {

Keyboard::Keyboard(World& world) : WorldService(world) {
    world.Subscribe(FramePhase::Input, this);
}

Keyboard::~Keyboard() {
    GetWorld().Unsubscribe(this);
}

void Keyboard::SetKeyInput(KeyInput* input) {
    // Must outlive its use here: queries and sampling call through this pointer until it is
    // replaced.
    input_ = input;
}

bool Keyboard::GetKey(Key key) const {
    return input_ && input_->IsHeld(key);
}
bool Keyboard::GetKeyDown(Key key) const {
    return input_ && input_->WentDown(key);
}
bool Keyboard::GetKeyUp(Key key) const {
    return input_ && input_->WentUp(key);
}

void Keyboard::Use(Key key) {
    // Key::Count would index one past the array, so it is ignored.
    if (const auto k = static_cast<std::size_t>(key); k < used_.size())
        used_[k] = true;
}
bool Keyboard::WasUsed(Key key) const {
    const auto k = static_cast<std::size_t>(key);
    return k < used_.size() && used_[k];
}

void Keyboard::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input)
        return;
    // Cleared before the null check, so marks expire even without a KeyInput.
    used_.fill(false);
    if (input_)
        input_->Sample();
}

} // namespace engine
