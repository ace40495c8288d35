#pragma once
// Shows a loaded 3D model (a glTF file) where its entity is: on creation it builds the model's
// node tree as child entities with MeshRenderers, and keeps them while it exists. The object
// templates of the instruments carry one on their root, beside the box collider that fits it:
//
//   {"type": "ModelInstance", "fields": {"model": "models/instruments/Violin.glb"}}
//
// The model is read through the asset database (".glb" and ".gltf" are RegisterRenderAssetKinds'
// kinds) and kept for the run there, so the children's meshes and materials outlive them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Model.h"

namespace engine {

template <class T>
class TypeBuilder;

class Entity;

class ModelInstance final : public Component {
public:
    static void Reflect(TypeBuilder<ModelInstance>& t); // its stored fields and entry points (ModelInstance.cpp)
    Model* GetModel() const { return model_.Get(); } // nullptr without one
    void SetModel(Handle<Model> model) { model_ = model; } // before creation; later calls take effect at the next build
    Entity* GetInstanceRoot() const { return root_.Get(); } // the built tree's root, nullptr before creation

protected:
    void OnCreate() override;

private:
    friend class RenderReflection; // declares the stored fields for scene files
    Handle<Model> model_;
    Handle<Entity> root_;
};

} // namespace engine
