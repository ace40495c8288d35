#pragma once
// Keeps the player's settings between runs: loads them before its first frame, then stores and
// flushes every change. The master volume under "volume" (0.75 when absent); "Reduce motion"
// under "reduceMotion" (0 or 1; when absent, what the system asks for, see
// PreferenceService::SetSystemDefault, else off).
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/FloatVariable.h"

namespace Melodex {

class PreferencesManager : public engine::Component {
public:
    static constexpr const char* volumeKey = "volume";
    static constexpr const char* reduceMotionKey = "reduceMotion";
    static constexpr float kDefaultVolume = 0.75f;

    engine::Handle<FloatVariable> volumeVariable;
    engine::Handle<BoolVariable> reduceMotionVariable;

    void OnVolumeChanged(float value);      // stores the value and flushes at once
    void OnReduceMotionChanged(bool value); // the same

    static void Reflect(engine::TypeBuilder<PreferencesManager>& t) {
        t.Field("volumeVariable", &PreferencesManager::volumeVariable);
        t.Field("reduceMotionVariable", &PreferencesManager::reduceMotionVariable);
    }

protected:
    void OnStart() override;
};

} // namespace Melodex
