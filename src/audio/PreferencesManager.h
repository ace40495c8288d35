#pragma once
// Keeps the master volume between runs: loads it before its first frame (0.75 when absent), then
// stores and flushes every change under "volume".
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"
#include "shared_state/FloatVariable.h"

namespace Melodex {

class PreferencesManager : public engine::Component {
public:
    static constexpr const char* volumeKey = "volume";
    static constexpr float kDefaultVolume = 0.75f;

    engine::Handle<FloatVariable> volumeVariable;

    void OnVolumeChanged(float value); // stores the value and flushes at once

    static void Reflect(engine::TypeBuilder<PreferencesManager>& t) {
        t.Field("volumeVariable", &PreferencesManager::volumeVariable);
    }

protected:
    void OnStart() override;
};

} // namespace Melodex
