#pragma once
// Plane tracking: while enabled, plane detection runs and every plane the device finds is a
// child scene object of this one, with an ArPlane and a MeshRenderer drawing its visual (the fill
// in planeColor with feathered edges). Planes the device loses are destroyed. Disabled, the
// planes stay as they were last seen and no new ones come. The visuals can be hidden and shown
// all at once; planes found while they are hidden come hidden.
//
//   auto* planes = origin->AddComponent<engine::ArPlaneManager>();
//   engine::ArPlane* plane = planes->GetPlane(hit.trackableId);   // nullptr for an unknown id
//   planes->SetTrackablesActive(false);                           // hides every plane's object
//
// In a scene file: {"type": "ArPlaneManager", "fields": {"planeColor": [1, 1, 1, 0.5]}}
#include "engine/ar/ArPlane.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

class Material;
class Texture2D;

class ArPlaneManager final : public Component {
public:
    static void Reflect(TypeBuilder<ArPlaneManager>& t); // its stored fields and entry points (ArPlaneManager.cpp)
    ArPlaneManager();
    ~ArPlaneManager() override;

    ArPlane* GetPlane(ArTrackableId id); // takes the device's latest planes first while enabled
    std::vector<ArPlane*> GetTrackables() const;
    int GetTrackableCount() const { return static_cast<int>(planes_.size()); }
    void SetTrackablesActive(bool active); // shows or hides the objects of every plane
    bool AreTrackablesActive() const { return trackablesActive_; }
    Material* GetPlaneMaterial() const { return material_.get(); }

    void Sync(); // by the session each tracked frame: the device's planes become objects

    glm::vec4 planeColor{1.0f, 1.0f, 1.0f, 0.5f};

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Handle<ArPlane>> planes_;
    std::shared_ptr<Texture2D> feather_;
    std::shared_ptr<Material> material_;
    uint64_t syncedVersion_ = 0;
    bool synced_ = false;
    bool trackablesActive_ = true;
};

} // namespace engine
