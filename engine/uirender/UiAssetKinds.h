#pragma once
// What the asset database needs to resolve the UI's pictures in scene files and data assets:
//   ".png"          Texture2D     (a drawable texture; its pixels stay on the CPU too)
//   ".atlas.json"   UiSpriteAtlas (its regions as Sprite sub-assets, "icons/ui.atlas.json#Panel")
// so that an Image's "sprite", a Sprite's "texture" and a Material's "mainTexture" can name them.
//
//   engine::AssetDatabase assets(files);
//   engine::RegisterUiAssetKinds(assets);                      // once, before scenes load
//
// The asset loader's own kinds (asynchronous loads of SpriteRegions, TextureData) are unchanged;
// a region it loaded becomes a drawable sprite with MakeRegionSprite.
#include <memory>

namespace engine {

class AssetDatabase;
class SpriteRegion;
class Sprite;

void RegisterUiAssetKinds(AssetDatabase& assets);

// A drawable sprite of an atlas region (one loaded through the AssetLoader, say), on the region's
// texture loaded through `assets` (once for the run). nullptr, after logging why, when the
// texture cannot be had or the region lies outside it.
std::unique_ptr<Sprite> MakeRegionSprite(const SpriteRegion& region, AssetDatabase& assets);

} // namespace engine
