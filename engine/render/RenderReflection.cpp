/*
 * Registers the material and the render components with the type registry, through
 * RegisterRenderTypes.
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

void RenderReflection::RegisterAll() {
    // These strings are the names that files use, so changing one stops existing files from
    // finding their type.
    TypeRegistry::Register<Material>("Material");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<ModelInstance>("ModelInstance");
}

void RegisterRenderTypes() {
    RenderReflection::RegisterAll();
}

} // namespace engine
