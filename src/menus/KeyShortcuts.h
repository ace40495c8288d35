#pragma once
// The world's KeyShortcut components, fired once a frame in the update phase: for every key that
// went down, the front-most shortcut of that key whose button a tap could reach presses it.
#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

#include <vector>

namespace MenuSystem {

class KeyShortcut;

class KeyShortcuts final : public engine::WorldService {
public:
    explicit KeyShortcuts(engine::World& world);
    ~KeyShortcuts() override;

    void Add(KeyShortcut* shortcut);    // by the shortcut, when enabled
    void Remove(KeyShortcut* shortcut); // and disabled

    void RunPhase(engine::FramePhase phase) override;

private:
    std::vector<engine::Handle<KeyShortcut>> shortcuts_; // in the order they were enabled
};

} // namespace MenuSystem
