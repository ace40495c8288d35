#pragma once
// Registers the renderer's stored types with the engine's type registry, so that scene files and
// data assets can name them: the components "Camera", "MeshRenderer" and "ModelInstance", and the
// data asset "Material" (particle effects are engine/particles' RegisterParticleTypes).
// Enumerations are read by name ("SolidColor", "Unlit", "Additive"...); textures and meshes are
// named by content path (the asset database's kinds decode them, e.g. ".png" files through
// engine::RegisterUiAssetKinds). Call once at start-up; calling again does nothing.
namespace engine {

void RegisterRenderTypes();

} // namespace engine
