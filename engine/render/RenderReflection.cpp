#include "engine/render/RenderReflection.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

template <> struct StoredRecord<ParticleSystem::Range> : std::true_type {};
template <> struct StoredRecord<ParticleSystem::Burst> : std::true_type {};

template <> struct EnumNames<Camera::ClearFlags> {
    static constexpr const char* names[] = {"SolidColor", "Depth", "Nothing"};
};
template <> struct EnumNames<Shading> { static constexpr const char* names[] = {"Lit", "Unlit"}; };
template <> struct EnumNames<BlendMode> {
    static constexpr const char* names[] = {"Opaque", "Alpha", "Additive"};
};

void RenderReflection::RegisterAll() {
    TypeRegistry::Register<Material>("Material", [](TypeBuilder<Material>& t) {
        t.Field("shading", &Material::shading_);
        t.Field("blendMode", &Material::blend_);
        t.Field("doubleSided", &Material::doubleSided_);
        t.Field("color", &Material::color_);
        t.Field("mainTexture", &Material::storedMainTexture_);
        t.Field("mainTextureOffset", &Material::storedMainOffset_);
        t.Field("mainTextureScale", &Material::storedMainScale_);
        t.Field("repeatMainTexture", &Material::repeatMainTexture_);
    });
    TypeRegistry::Register<Camera>("Camera", [](TypeBuilder<Camera>& t) {
        t.Field("fieldOfView", &Camera::fieldOfView_);
        t.Field("nearClipPlane", &Camera::near_);
        t.Field("farClipPlane", &Camera::far_);
        t.Field("clearFlags", &Camera::clearFlags_);
        t.Field("backgroundColor", &Camera::background_);
        t.Field("depth", &Camera::depth_);
        t.Field("viewportRect", &Camera::viewport_);
        t.Field("mainCamera", &Camera::main_);
        t.EntryPointFn<bool>("SetEnabled", [](Camera& c, bool on) { c.SetEnabled(on); });
    });
    TypeRegistry::Register<MeshRenderer>("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
        t.Field("mesh", &MeshRenderer::mesh_);
        t.Field("materials", &MeshRenderer::materials_);
        t.EntryPointFn<bool>("SetEnabled", [](MeshRenderer& r, bool on) { r.SetEnabled(on); });
    });
    TypeRegistry::Register<ModelInstance>("ModelInstance", [](TypeBuilder<ModelInstance>& t) {
        t.Field("model", &ModelInstance::model_);
    });
    TypeRegistry::Register<ParticleSystem::Range>("MinMaxRange", [](TypeBuilder<ParticleSystem::Range>& t) {
        t.Field("min", &ParticleSystem::Range::min);
        t.Field("max", &ParticleSystem::Range::max);
    });
    TypeRegistry::Register<ParticleSystem::Burst>("ParticleBurst", [](TypeBuilder<ParticleSystem::Burst>& t) {
        t.Field("time", &ParticleSystem::Burst::time);
        t.Field("count", &ParticleSystem::Burst::count);
    });
    TypeRegistry::Register<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
        using P = ParticleSystem;
        t.Field("duration", &P::duration);
        t.Field("looping", &P::looping);
        t.Field("playOnAwake", &P::playOnAwake);
        t.Field("startLifetime", &P::startLifetime);
        t.Field("startSpeed", &P::startSpeed);
        t.Field("startSize", &P::startSize);
        t.Field("startRotation", &P::startRotation);
        t.Field("startColor", &P::startColor);
        t.Field("gravityModifier", &P::gravityModifier);
        t.Field("maxParticles", &P::maxParticles);
        t.Field("rateOverTime", &P::rateOverTime);
        t.Field("bursts", &P::bursts);
        t.Field("shapeAngle", &P::shapeAngle);
        t.Field("shapeRadius", &P::shapeRadius);
        t.Field("colorOverLifetimeStart", &P::colorOverLifetimeStart);
        t.Field("colorOverLifetimeEnd", &P::colorOverLifetimeEnd);
        t.Field("sizeOverLifetimeEnd", &P::sizeOverLifetimeEnd);
        t.Field("rotationSpeed", &P::rotationSpeed);
        t.Field("texture", &P::texture);
        t.Field("blend", &P::blend);
        t.EntryPointFn("Play", [](P& p) { p.Play(); });
        t.EntryPointFn("Stop", [](P& p) { p.Stop(); });
        t.EntryPointFn("Clear", [](P& p) { p.Clear(); });
    });
}

void RegisterRenderTypes() {
    RenderReflection::RegisterAll();
}

} // namespace engine
