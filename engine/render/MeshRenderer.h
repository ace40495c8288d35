#pragma once
// Draws a mesh at its entity's place with one material per sub-mesh (the last material serves the
// sub-meshes beyond the list; without any, a plain white lit one). Drawn by every camera while
// the component is enabled and its entity active.
//
//   auto* renderer = entity->AddComponent<engine::MeshRenderer>();
//   renderer->SetMesh(cube.get());
//   renderer->SetMaterial(brass.get());
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

class MeshRenderer final : public Component {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& t); // its stored fields and entry points (MeshRenderer.cpp)
    Mesh* GetMesh() const { return mesh_.Get(); } // nullptr without one (or once it is gone)
    void SetMesh(Handle<Mesh> mesh) { mesh_ = mesh; }
    Material* GetMaterial() const { return GetMaterial(0); }
    Material* GetMaterial(int subMesh) const; // see above; nullptr without any
    void SetMaterial(Handle<Material> material) { materials_ = {material}; }
    const std::vector<Handle<Material>>& GetMaterials() const { return materials_; }
    void SetMaterials(std::vector<Handle<Material>> materials) { materials_ = std::move(materials); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderReflection; // declares the stored fields for scene files
    Handle<Mesh> mesh_;
    std::vector<Handle<Material>> materials_;
};

} // namespace engine
