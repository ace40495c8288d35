/*
 * Keeps the latest data of one plane, moves the entity to its pose and refills a mesh that lives
 * as long as the component.
 */
#include "engine/ar/ArPlane.h"

#include "engine/ar/ArPlaneMeshBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
constexpr float kFeather = 0.25f; // metres of the edge that fade out
}

ArPlane::ArPlane() : mesh_(std::make_shared<Mesh>("ArPlane")) {}

ArPlane::~ArPlane() = default;

void ArPlane::SetData(const ArPlaneData& data) {
    // Compared before data_ is overwritten; a plane that only moves keeps its mesh, and an empty
    // mesh is built regardless.
    const bool reshaped = data.boundary != data_.boundary || mesh_->GetIndices().empty();
    data_ = data;
    GetTransform().SetWorldPosition(data.pose.position);
    GetTransform().SetWorldRotation(data.pose.rotation);
    if (reshaped)
        ArPlaneMeshBuilder::Build(*mesh_, data.boundary, kFeather);
}

} // namespace engine
