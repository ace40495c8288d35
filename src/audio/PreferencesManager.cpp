#include "src/audio/PreferencesManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceService.h"

#include <cmath>

namespace Melodex {

void PreferencesManager::OnStart() {
    auto& service = GetWorld().GetService<engine::PreferenceService>();
    engine::PreferenceStore& prefs = service.Store();
    if (BoolVariable* reduce = reduceMotionVariable.Get()) {
        const int32_t stored = prefs.GetInt(reduceMotionKey, service.GetSystemDefault(reduceMotionKey, 0));
        if (stored != 0 && stored != 1)
            engine::Log::Warning(std::string("The stored \"") + reduceMotionKey +
                                     "\" is neither 0 nor 1; motion is not reduced",
                                 this);
        reduce->SetValue(stored == 1);
        reduce->Register(engine::Callback<bool>::Bind<&PreferencesManager::OnReduceMotionChanged>(this),
                         VariableBase::kDeriveKey);
    }
    FloatVariable* volume = volumeVariable.Get();
    if (!volume)
        return;
    float stored = prefs.GetFloat(volumeKey, kDefaultVolume);
    // A damaged or hand-edited store must not reach the mixer as NaN or out-of-range decibels.
    if (!std::isfinite(stored) || stored < 0.0f || stored > 1.0f) {
        engine::Log::Warning(std::string("The stored \"") + volumeKey + "\" is not a volume from 0 to 1; using " +
                                 std::to_string(kDefaultVolume) + " instead",
                             this);
        stored = kDefaultVolume;
    }
    volume->SetValue(stored);
    volume->Register(engine::Callback<float>::Bind<&PreferencesManager::OnVolumeChanged>(this), VariableBase::kDeriveKey);
}

void PreferencesManager::OnReduceMotionChanged(bool value) {
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    prefs.SetInt(reduceMotionKey, value ? 1 : 0);
    prefs.Flush();
}

void PreferencesManager::OnVolumeChanged(float value) {
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    prefs.SetFloat(volumeKey, value);
    prefs.Flush();
}

} // namespace Melodex
