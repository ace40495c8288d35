/*
 * Enters the sound, volume and settings types in the type registry. A type inside a namespace
 * carries it in the string, with a dot, as in "Melodex.PreferencesManager", so moving or renaming
 * a class in C++ must leave its string alone.
 */
#include "src/audio/Audio.h"

#include "src/audio/PreferencesManager.h"
#include "src/audio/SavingNotice.h"
#include "src/audio/SoundEvent.h"
#include "src/audio/SoundInfo.h"
#include "src/audio/SoundManager.h"
#include "src/audio/VolumeLabel.h"
#include "src/audio/VolumeSlider.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterSoundAndMusicTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SoundEvent>("SoundEvent");
    TypeRegistry::Register<SoundInfo>("SoundInfo");
    TypeRegistry::Register<VolumeSlider>("VolumeSlider");
    TypeRegistry::Register<VolumeLabel>("VolumeLabel");
    TypeRegistry::Register<Melodex::PreferencesManager>("Melodex.PreferencesManager");
    TypeRegistry::Register<Melodex::SavingNotice>("Melodex.SavingNotice");
    TypeRegistry::Register<GameManagers::SoundManager>("GameManagers.SoundManager");
}
