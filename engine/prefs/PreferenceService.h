#pragma once
// The world's preference store: the program sets it once (a FilePreferenceStore on the desktop),
// and components reach it through their world. Until one is set, a MemoryPreferenceStore serves.
//
//   engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PreferenceService final : public WorldService {
public:
    explicit PreferenceService(World& world) : WorldService(world) {}

    void SetStore(PreferenceStore* store) { store_ = store; } // not owned; nullptr: back to the default
    PreferenceStore& Store() { return store_ ? *store_ : fallback_; }
    static PreferenceStore& Of(World& world) { return world.GetService<PreferenceService>().Store(); }

private:
    PreferenceStore* store_ = nullptr;
    MemoryPreferenceStore fallback_;
};

} // namespace engine
