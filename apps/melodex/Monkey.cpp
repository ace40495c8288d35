/*
 * Drives a world with random input, one step per call of AfterFrame, which the caller makes after
 * each frame. A call either moves a drag on, or lifts the finger the last command left down and
 * starts the next command. down_, at_, dragTo_ and the two drag counters carry a tap or drag from
 * one call to the next, and random_ supplies every choice.
 */
#include "Monkey.h"

#include "ScriptRunner.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/input/Key.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "src/menus/Menu.h"
#include "src/menus/MenuManager.h"

#include <array>

namespace {
constexpr int kFinger = 0;

// Every key but C (its capture tool writes a file into the player's pictures folder).
const std::array<const char*, 42> kKeys = {
    "A", "B", "D", "E", "F", "G", "H",     "I",      "J",         "K",    "L",     "M",  "N",    "O",
    "P", "Q", "R", "S", "T", "U", "V",     "W",      "X",         "Y",    "Z",     "1",  "2",    "3",
    "4", "5", "6", "7", "8", "9", "Enter", "Escape", "Backspace", "Left", "Right", "Up", "Down", "Space"};
} // namespace

Monkey::Monkey(engine::World& world, int commands, std::uint64_t seed)
    : world_(world), commands_(commands), random_(seed), input_(world) {
    input_.TakePointer();
    input_.TakeKeys();
}

void Monkey::NoteScreens() {
    engine::Entity* menus = ScriptRunner::FindElement(world_, "Menus");
    auto* stack = menus ? menus->GetComponent<MenuSystem::MenuManager>() : nullptr;
    if (const MenuSystem::Menu* top = stack ? stack->PeekCurrentTopMenu() : nullptr)
        screens_.insert(top->GetEntity().GetName());
}

void Monkey::AfterFrame() {
    if (finished_)
        return;
    NoteScreens();
    // With dragSteps_ at 2, the two calls after the press move the finger halfway and then to
    // dragTo_; the third finds the counters equal and lifts it.
    if (dragStep_ < dragSteps_) { // a drag under way
        ++dragStep_;
        const float t = static_cast<float>(dragStep_) / static_cast<float>(dragSteps_);
        input_.Pointer().Move(kFinger, at_ + (dragTo_ - at_) * t);
        return;
    }
    if (down_) { // the last tap or drag lifts as the next command starts
        input_.Pointer().Release(kFinger, dragSteps_ > 0 ? dragTo_ : at_);
        down_ = false;
        dragSteps_ = dragStep_ = 0;
    }
    // Checked after the release above, so that the last tap or drag is lifted before the run ends.
    if (played_ >= commands_) {
        NoteScreens();
        finished_ = true;
        return;
    }
    ++played_;
    const glm::vec2 screen = world_.GetService<engine::CanvasSystem>().GetScreenSize();
    auto point = [&] {
        std::uniform_real_distribution<float> x(0.0f, screen.x), y(0.0f, screen.y);
        return glm::vec2(x(random_), y(random_));
    };
    // 0 to 99, both ends included: 60 in 100 are taps, 15 are drags and 25 are keys.
    const int kind = std::uniform_int_distribution<int>(0, 99)(random_);
    if (kind < 60) { // a tap
        at_ = point();
        input_.Pointer().Press(kFinger, at_);
        down_ = true;
    } else if (kind < 75) { // a drag
        at_ = point();
        dragTo_ = point();
        dragSteps_ = std::uniform_int_distribution<int>(1, 3)(random_);
        input_.Pointer().Press(kFinger, at_);
        down_ = true;
    } else { // a key
        const char* name = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
        // Each name in kKeys must be one KeyFromName knows, since its result is dereferenced
        // without a check.
        input_.Keys().Tap(*engine::KeyFromName(name));
    }
}
