#pragma once
// The renderer's content kinds, registered into a kind table (the asset database's or the asset
// loader's): ".glb" and ".gltf" decode into a Model (GltfLoader), so that a ModelInstance's
// "model" field can name one. A model's buffers and images must be inside the file (the binary
// chunk or data URIs); one that names files beside it is reported as broken.
namespace engine {

class AssetKinds;

void RegisterRenderAssetKinds(AssetKinds& kinds);

} // namespace engine
