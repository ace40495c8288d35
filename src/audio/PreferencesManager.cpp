/*
 * Carries settings between the preference store and the shared variables. OnStart reads each
 * setting, checks it, puts it in its variable and only then listens to that variable. From then on
 * a change to the variable comes back through its callback, which writes the value and flushes. A
 * variable that is not set is passed over, and the other settings still work.
 */
#include "src/audio/PreferencesManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceService.h"

#include <cmath>

namespace Melodex {

float PreferencesManager::LoadVolume(const char* key) const {
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    // A file from before the two volumes has only the one: it starts both.
    const char* read = prefs.HasKey(key) || !prefs.HasKey(legacyVolumeKey) ? key : legacyVolumeKey;
    const float stored = prefs.GetFloat(read, kDefaultVolume);
    // A damaged or hand-edited store must not reach the mixer as NaN or out-of-range decibels.
    if (!std::isfinite(stored) || stored < 0.0f || stored > 1.0f) {
        engine::Log::Warning(std::string("The stored \"") + read + "\" is not a volume from 0 to 1; using " +
                                 std::to_string(kDefaultVolume) + " instead",
                             this);
        return kDefaultVolume;
    }
    return stored;
}

bool PreferencesManager::LoadSwitch(engine::PreferenceService& service, const char* key, const char* whenBad) const {
    // The system's wish counts only while the key is absent; once a choice is stored, that choice
    // wins.
    const int32_t stored = service.Store().GetInt(key, service.GetSystemDefault(key, 0));
    if (stored != 0 && stored != 1)
        engine::Log::Warning(std::string("The stored \"") + key + "\" is neither 0 nor 1; " + whenBad, this);
    // Anything but 1 is off, so a stored 2 warns and gives false; whenBad must therefore describe
    // the off state.
    return stored == 1;
}

void PreferencesManager::OnStart() {
    auto& service = GetWorld().GetService<engine::PreferenceService>();
    // For each variable the value is set before the callback is registered, so loading a setting
    // does not run this manager's own storing callback. Registering first would write defaults and
    // replaced values into the store at start-up.
    if (BoolVariable* reduce = reduceMotionVariable.Get()) {
        reduce->SetValue(LoadSwitch(service, reduceMotionKey, "motion is not reduced"));
        reduce->Register(engine::Callback<bool>::Bind<&PreferencesManager::OnReduceMotionChanged>(this),
                         VariableBase::kDeriveKey);
    }
    if (BoolVariable* mute = muteVariable.Get()) {
        mute->SetValue(LoadSwitch(service, muteKey, "the sound is not muted"));
        mute->Register(engine::Callback<bool>::Bind<&PreferencesManager::OnMuteChanged>(this), VariableBase::kDeriveKey);
    }
    if (BoolVariable* rate = showFrameRateVariable.Get()) {
        rate->SetValue(LoadSwitch(service, showFrameRateKey, "the frame rate is not shown"));
        rate->Register(engine::Callback<bool>::Bind<&PreferencesManager::OnShowFrameRateChanged>(this),
                       VariableBase::kDeriveKey);
    }
    if (BoolVariable* hint = stageHintSeenVariable.Get()) {
        hint->SetValue(LoadSwitch(service, stageHintSeenKey, "the stage's hint shows again"));
        hint->Register(engine::Callback<bool>::Bind<&PreferencesManager::OnStageHintSeenChanged>(this),
                       VariableBase::kDeriveKey);
    }
    if (FloatVariable* music = musicVolumeVariable.Get()) {
        music->SetValue(LoadVolume(musicVolumeKey));
        music->Register(engine::Callback<float>::Bind<&PreferencesManager::OnMusicVolumeChanged>(this),
                        VariableBase::kDeriveKey);
    }
    if (FloatVariable* effects = effectsVolumeVariable.Get()) {
        effects->SetValue(LoadVolume(effectsVolumeKey));
        effects->Register(engine::Callback<float>::Bind<&PreferencesManager::OnEffectsVolumeChanged>(this),
                          VariableBase::kDeriveKey);
    }
}

void PreferencesManager::Store(const char* key, int32_t value) {
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    prefs.SetInt(key, value);
    // Flushed with each write, so a change does not wait for a later save or an orderly exit.
    prefs.Flush();
}

void PreferencesManager::Store(const char* key, float value) {
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    prefs.SetFloat(key, value);
    prefs.Flush();
}

void PreferencesManager::OnMusicVolumeChanged(float value) { Store(musicVolumeKey, value); }
void PreferencesManager::OnEffectsVolumeChanged(float value) { Store(effectsVolumeKey, value); }
// Switches are written as 1 or 0, the two values LoadSwitch takes without a warning.
void PreferencesManager::OnMuteChanged(bool value) { Store(muteKey, int32_t{value ? 1 : 0}); }
void PreferencesManager::OnReduceMotionChanged(bool value) { Store(reduceMotionKey, int32_t{value ? 1 : 0}); }
void PreferencesManager::OnShowFrameRateChanged(bool value) { Store(showFrameRateKey, int32_t{value ? 1 : 0}); }
void PreferencesManager::OnStageHintSeenChanged(bool value) { Store(stageHintSeenKey, int32_t{value ? 1 : 0}); }

} // namespace Melodex
