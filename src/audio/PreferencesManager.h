#pragma once
// Keeps the player's settings between runs: loads them before its first frame, then stores and
// flushes every change. The music and effects volumes under "musicVolume" and "effectsVolume"
// (0 to 1; when absent, the one volume earlier versions kept under "volume", else 0.75); the mute
// switch under "mute", "Show frame rate" under "showFrameRate", whether the stage's first-time
// hint has done its work under "stageHintSeen", and "Reduce motion" under
// "reduceMotion" (0 or 1; when absent, what the system asks for, see
// PreferenceService::SetSystemDefault, else off). A stored value out of its range is set aside
// with one warning naming its key, and the default serves.
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/FloatVariable.h"

#include <string>

namespace engine {
class PreferenceService;
}

namespace Melodex {

class PreferencesManager : public engine::Component {
public:
    static constexpr const char* musicVolumeKey = "musicVolume";
    static constexpr const char* effectsVolumeKey = "effectsVolume";
    static constexpr const char* legacyVolumeKey = "volume"; // the single volume of earlier versions
    static constexpr const char* muteKey = "mute";
    static constexpr const char* reduceMotionKey = "reduceMotion";
    static constexpr const char* showFrameRateKey = "showFrameRate";
    static constexpr const char* stageHintSeenKey = "stageHintSeen";
    static constexpr float kDefaultVolume = 0.75f;

    engine::Handle<FloatVariable> musicVolumeVariable;
    engine::Handle<FloatVariable> effectsVolumeVariable;
    engine::Handle<BoolVariable> muteVariable;
    engine::Handle<BoolVariable> reduceMotionVariable;
    engine::Handle<BoolVariable> showFrameRateVariable;
    engine::Handle<BoolVariable> stageHintSeenVariable;

    // Each stores its value under its key and flushes at once.
    void OnMusicVolumeChanged(float value);
    void OnEffectsVolumeChanged(float value);
    void OnMuteChanged(bool value);
    void OnReduceMotionChanged(bool value);
    void OnShowFrameRateChanged(bool value);
    void OnStageHintSeenChanged(bool value);

    static void Reflect(engine::TypeBuilder<PreferencesManager>& t) {
        t.Field("musicVolumeVariable", &PreferencesManager::musicVolumeVariable);
        t.Field("effectsVolumeVariable", &PreferencesManager::effectsVolumeVariable);
        t.Field("muteVariable", &PreferencesManager::muteVariable);
        t.Field("reduceMotionVariable", &PreferencesManager::reduceMotionVariable);
        t.Field("showFrameRateVariable", &PreferencesManager::showFrameRateVariable);
        t.Field("stageHintSeenVariable", &PreferencesManager::stageHintSeenVariable);
    }

protected:
    void OnStart() override;

private:
    float LoadVolume(const char* key) const;
    bool LoadSwitch(engine::PreferenceService& service, const char* key, const char* whenBad) const;
    void Store(const char* key, int32_t value);
    void Store(const char* key, float value);
};

} // namespace Melodex
