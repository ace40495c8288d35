/*
 * Keeps the renderer listed with the world's RenderService while it is enabled, and picks the
 * material for a sub-mesh.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RenderEnumNames.h"

#include "engine/core/World.h"
#include "engine/render/RenderService.h"

#include <algorithm>

namespace engine {

Material* MeshRenderer::GetMaterial(int subMesh) const {
    // An empty list must leave first, because std::clamp needs an upper bound of at least 0.
    if (materials_.empty())
        return nullptr;
    // With two materials, sub-mesh 5 gets index 1.
    const auto index =
        static_cast<std::size_t>(std::clamp(subMesh, 0, static_cast<int>(materials_.size()) - 1));
    return materials_[index].Get();
}

void MeshRenderer::OnEnable() {
    GetWorld().GetService<RenderService>().Register(this);
}
void MeshRenderer::OnDisable() {
    GetWorld().GetService<RenderService>().Unregister(this);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh_);
    t.Field("materials", &MeshRenderer::materials_);
    t.EntryPointFn<bool>("SetEnabled", [](MeshRenderer& r, bool on) { r.SetEnabled(on); });
}

} // namespace engine
