#pragma once
// One instrument of the catalogue: its name (the answer, the shown name and the key of its solved
// flag), its description, its real size, and references to its sound, icon and model.
#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteRegion.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/TypeBuilder.h"

#include <string>

namespace Melodex {

class InstrumentInfo : public engine::DataAsset {
public:
    InstrumentInfo() = default;

    static constexpr std::size_t kMaxNameLength = 64;          // bytes; the answer rows hold far fewer
    static constexpr std::size_t kMaxDescriptionLength = 4000; // bytes; the info panel shows about 600

    std::string instrumentName;           // one or two words; the answer without its space
    std::string description = "description";
    // The real instrument's size in metres along its model's longest side (the side the model's
    // one unit stands for): its height when it stands, its length when it lies. 0: not known.
    float heightMetres = 0.0f;
    // What a real instrument measures, from a harmonica to a marimba; the content check holds
    // every entry to it and AR keeps a size read from elsewhere inside it.
    static constexpr double kMinHeightMetres = 0.05, kMaxHeightMetres = 3.0;
    engine::AssetReferenceT<engine::AudioClip> addressableInstrumentSound;
    engine::AssetReferenceT<engine::SpriteRegion> addressableInstrumentSprite;
    engine::AssetReferenceT<engine::ObjectTemplate> addressableInstrumentModel;

    static void Reflect(engine::TypeBuilder<InstrumentInfo>& t);
};

} // namespace Melodex
