#pragma once
// The content kinds the engine itself decodes, registered into a kind table:
//   ".template.json"  ObjectTemplate  (scene objects to instantiate)
//   ".atlas.json"     SpriteAtlas, with its sprites as SpriteRegion sub-assets ("FILE#Name")
//   ".png"            TextureData     (decoded RGBA pixels)
// Sound clips and drawable sprites are registered by the audio and render capabilities.
namespace engine {

class AssetKinds;

void RegisterStandardAssetKinds(AssetKinds& kinds);

} // namespace engine
