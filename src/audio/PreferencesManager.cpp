/*
 * Keeps a shared volume variable and the stored preference in step: the stored value is read once
 * at start, and later changes are written back.
 */
#include "audio/PreferencesManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceService.h"

#include <cmath>

namespace Melodex {

void PreferencesManager::OnStart() {
    FloatVariable* volume = volumeVariable.Get();
    if (!volume)
        return;
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    float stored = prefs.GetFloat(volumeKey, kDefaultVolume);
    // A damaged or hand-edited store must not reach the mixer as NaN or out-of-range decibels.
    if (!std::isfinite(stored) || stored < 0.0f || stored > 1.0f) {
        engine::Log::Warning(std::string("The stored \"") + volumeKey + "\" is not a volume from 0 to 1; using " +
                                 std::to_string(kDefaultVolume) + " instead",
                             this);
        // Only the value in use is replaced; the store keeps the bad one until OnVolumeChanged
        // next writes.
        stored = kDefaultVolume;
    }
    // Set before registering, so that restoring the volume does not itself call OnVolumeChanged
    // and write the value back.
    volume->SetValue(stored);
    volume->Register(engine::Callback<float>::Bind<&PreferencesManager::OnVolumeChanged>(this), VariableBase::kDeriveKey);
}

void PreferencesManager::OnVolumeChanged(float value) {
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    prefs.SetFloat(volumeKey, value);
    // Flushed at each change, so saving does not depend on an orderly exit.
    prefs.Flush();
}

} // namespace Melodex
