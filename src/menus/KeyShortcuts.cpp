/*
 * Picks at most one shortcut per key in the update phase and then invokes the chosen buttons'
 * onClick. RunPhase works in three passes: choose over the registered handles, collect the winners
 * as button handles, then press. No onClick runs until the choice is complete, so a press that
 * adds or removes shortcuts cannot disturb the loop over them.
 */
#include "src/menus/KeyShortcuts.h"

#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "src/menus/KeyShortcut.h"

#include <algorithm>
#include <array>

namespace MenuSystem {

KeyShortcuts::KeyShortcuts(engine::World& world) : WorldService(world) {
    world.Subscribe(engine::FramePhase::Update, this);
}

KeyShortcuts::~KeyShortcuts() { GetWorld().Unsubscribe(this); }

void KeyShortcuts::Add(KeyShortcut* shortcut) {
    const engine::Handle<KeyShortcut> h(shortcut);
    // Adding twice keeps the first place in the list, which decides ties.
    if (std::find(shortcuts_.begin(), shortcuts_.end(), h) == shortcuts_.end())
        shortcuts_.push_back(h);
}

void KeyShortcuts::Remove(KeyShortcut* shortcut) {
    const engine::Handle<KeyShortcut> h(shortcut);
    shortcuts_.erase(std::remove(shortcuts_.begin(), shortcuts_.end(), h), shortcuts_.end());
}

void KeyShortcuts::RunPhase(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Update || shortcuts_.empty())
        return;
    auto& keyboard = GetWorld().GetService<engine::Keyboard>();
    // Chosen first and pressed after: a press may open a screen whose shortcuts would otherwise
    // answer the same key in the same frame.
    std::array<KeyShortcut*, engine::kKeyCount> chosen{};
    for (const engine::Handle<KeyShortcut>& h : shortcuts_) {
        KeyShortcut* s = h.Get();
        if (!s || !s->GetKey() || !keyboard.GetKeyDown(*s->GetKey()))
            continue;
        engine::Button* button = s->GetButton();
        if (!button || !KeyShortcut::IsReachable(*button))
            continue;
        KeyShortcut*& best = chosen[static_cast<std::size_t>(*s->GetKey())];
        if (!best) {
            best = s;
            continue;
        }
        const int order = KeyShortcut::SortingOrderOf(*button);
        const int bestOrder = KeyShortcut::SortingOrderOf(*best->GetButton());
        // Strict comparisons let the earlier shortcut keep a full tie. Order 5 with priority 0
        // beats order 3 with priority 10, as priority counts only between equal orders.
        if (order > bestOrder || (order == bestOrder && s->priority > best->priority))
            best = s;
    }
    std::vector<engine::Handle<engine::Button>> presses;
    for (KeyShortcut* s : chosen)
        if (s) {
            keyboard.Use(*s->GetKey());
            presses.emplace_back(s->GetButton());
        }
    // Tested again because an earlier press in this loop may have hidden, disabled or destroyed
    // this button.
    for (const engine::Handle<engine::Button>& b : presses)
        if (engine::Button* button = b.Get(); button && KeyShortcut::IsReachable(*button))
            button->onClick.Invoke();
}

} // namespace MenuSystem
