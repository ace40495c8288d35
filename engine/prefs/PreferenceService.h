#pragma once
// The world's preference store: the program sets it once (a FilePreferenceStore on the desktop),
// and components reach it through their world. Until one is set, a MemoryPreferenceStore serves.
//
//   engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
//
// The system may say what a setting should be until the player chooses (a browser that asks for
// less motion): the front-end sets it as a system default, and the game reads the store with it.
//
//   service.SetSystemDefault("reduceMotion", 1);                     // the front-end, at start
//   prefs.GetInt("reduceMotion", service.GetSystemDefault("reduceMotion", 0));
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PreferenceService final : public WorldService {
public:
    explicit PreferenceService(World& world) : WorldService(world) {}

    void SetStore(PreferenceStore* store) { store_ = store; } // not owned; nullptr: back to the default
    PreferenceStore& Store() { return store_ ? *store_ : fallback_; }
    static PreferenceStore& Of(World& world) { return world.GetService<PreferenceService>().Store(); }

    void SetSystemDefault(std::string key, int32_t value) { systemDefaults_[std::move(key)] = value; }
    int32_t GetSystemDefault(std::string_view key, int32_t fallback) const {
        const auto it = systemDefaults_.find(key);
        return it == systemDefaults_.end() ? fallback : it->second;
    }

private:
    std::map<std::string, int32_t, std::less<>> systemDefaults_;
    PreferenceStore* store_ = nullptr;
    MemoryPreferenceStore fallback_;
};

} // namespace engine
