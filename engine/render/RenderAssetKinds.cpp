/*
 * Registers one decoder for both glTF extensions, passing the file's bytes and path on to
 * GltfLoader.
 */
#include "engine/render/RenderAssetKinds.h"

#include "engine/assets/AssetKinds.h"
#include "engine/render/GltfLoader.h"

namespace engine {

void RegisterRenderAssetKinds(AssetKinds& kinds) {
    auto decode = [](const Bytes& bytes, const std::string& path) { return GltfLoader::Load(bytes, path); };
    kinds.Register<Model>(".glb", decode);
    kinds.Register<Model>(".gltf", decode);
}

} // namespace engine
