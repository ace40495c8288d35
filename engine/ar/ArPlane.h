#pragma once
// One detected plane as a scene object: made, moved and destroyed by its ArPlaneManager, with a
// MeshRenderer beside it that draws the plane's visual, a translucent fill whose edges fade out
// (ArPlaneMeshBuilder).
#include "engine/ar/ArTypes.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

class ArPlane final : public Component {
public:
    ArPlane();
    ~ArPlane() override;

    ArTrackableId GetTrackableId() const { return data_.id; }
    const ArPlaneData& GetData() const { return data_; }
    glm::vec3 GetCenter() const { return data_.pose.position; }
    glm::vec3 GetNormal() const { return data_.pose.Up(); }
    Mesh* GetMesh() const { return mesh_.get(); }

    void SetData(const ArPlaneData& data); // by the manager: moves the entity, rebuilds the mesh

private:
    ArPlaneData data_;
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
