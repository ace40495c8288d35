#pragma once
// Makes sound clips loadable as content: ".ogg" and ".wav" files decode to AudioClip. Register
// them with every registry that loads content (the data assets' and the asset loader's).
//
//   engine::RegisterAudioAssetKinds(assets.Kinds());
//   engine::RegisterAudioAssetKinds(loader.Cache().Kinds());
namespace engine {

class AssetKinds;

// A file that cannot be decoded fails its load with a message naming it and saying why.
void RegisterAudioAssetKinds(AssetKinds& kinds);

} // namespace engine
