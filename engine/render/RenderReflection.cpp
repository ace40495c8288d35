/*
 * Tells the type registry which members of the render types are stored, and under which names.
 * RegisterRenderTypes is the free function that starts it, and RegisterAll does the work, one
 * Register call per type.
 */
#include "engine/render/RenderReflection.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/RenderEnumNames.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

// A specialisation has to be declared before the first use that would instantiate the template, so
// this stands ahead of RegisterAll.
template <> struct EnumNames<Camera::ClearFlags> {
    static constexpr const char* names[] = {"SolidColor", "Depth", "Nothing"};
};

// The lambdas sit inside a member function and so share the access that friendship gives
// RenderReflection; moved into a free function, they could not name private fields such as model_.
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
        // Goes through the method instead of exposing a field, so switching a camera by name runs
        // the same code as a direct call.
        t.EntryPointFn<bool>("SetEnabled", [](Camera& c, bool on) { c.SetEnabled(on); });
    });
    TypeRegistry::Register<MeshRenderer>("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
        t.Field("mesh", &MeshRenderer::mesh_);
        t.Field("materials", &MeshRenderer::materials_);
        t.EntryPointFn<bool>("SetEnabled", [](MeshRenderer& r, bool on) { r.SetEnabled(on); });
    });
    TypeRegistry::Register<ModelInstance>("ModelInstance", [](TypeBuilder<ModelInstance>& t) {
        // root_ is not declared, because OnCreate makes it anew from the model.
        t.Field("model", &ModelInstance::model_);
    });
}

void RegisterRenderTypes() {
    RenderReflection::RegisterAll();
}

} // namespace engine
