#include "audio/Audio.h"

#include "audio/PreferencesManager.h"
#include "audio/SavingNotice.h"
#include "audio/SoundEvent.h"
#include "audio/SoundInfo.h"
#include "audio/SoundManager.h"
#include "audio/VolumeLabel.h"
#include "audio/VolumeSlider.h"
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
