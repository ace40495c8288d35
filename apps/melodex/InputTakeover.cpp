/*
 * Swaps the world's input pointers for the queues held here and remembers the old ones; the
 * destructor puts them back, so the world must outlive this object.
 */
#include "InputTakeover.h"

#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/UiEventSystem.h"

void InputTakeover::TakePointer() {
    auto& events = world_.GetService<engine::UiEventSystem>();
    previousPointer_ = events.GetPointerInput();
    events.SetPointerInput(&pointer_);
}

void InputTakeover::TakeKeys() {
    auto& keyboard = world_.GetService<engine::Keyboard>();
    previousKeys_ = keyboard.GetKeyInput();
    keyboard.SetKeyInput(&keys_);
}

InputTakeover::~InputTakeover() {
    auto& events = world_.GetService<engine::UiEventSystem>();
    // Also false when TakePointer was never called, so nothing is overwritten then.
    if (events.GetPointerInput() == &pointer_)
        events.SetPointerInput(previousPointer_);
    auto& keyboard = world_.GetService<engine::Keyboard>();
    if (keyboard.GetKeyInput() == &keys_)
        keyboard.SetKeyInput(previousKeys_);
}
