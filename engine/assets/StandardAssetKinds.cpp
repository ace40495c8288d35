/*
 * Ties three file suffixes to the functions that decode them, and makes the sprites of an atlas
 * available as sub-assets that are fetched through SpriteAtlas::GetSprite.
 */
#include "engine/assets/StandardAssetKinds.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextureData.h"

namespace engine {

void RegisterStandardAssetKinds(AssetKinds& kinds) {
    kinds.Register<ObjectTemplate>(".template.json", &ObjectTemplate::Parse);
    kinds.Register<SpriteAtlas>(".atlas.json", &SpriteAtlas::Parse);
    kinds.RegisterSubAsset<SpriteAtlas, SpriteRegion>(&SpriteAtlas::GetSprite);
    kinds.Register<TextureData>(".png", &TextureData::DecodePng);
}

} // namespace engine
