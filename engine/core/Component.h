#pragma once
// A behaviour attached to a scene object, with the lifecycle hooks the engine runs:
//
//   OnCreate   once, when its entity is first active in the hierarchy (at instantiation, at scene
//              load, or on a later first activation)
//   OnEnable   after creation, and each time it becomes enabled with its entity active
//   OnStart    once, before its first OnUpdate; at the start of the next frame
//   OnUpdate   every frame while enabled and active
//   OnDisable  when it stops being enabled-and-active, and before destruction
//   OnDestroy  once, when destroyed, only if OnCreate ran
//
//   class Spinner : public engine::Component {
//       void OnUpdate() override { GetTransform().localRotation *= step; }
//   };
//   entity->AddComponent<Spinner>();
#include "engine/core/Object.h"

#include <cstdint>

namespace engine {

class Entity;
class Transform;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    Entity& GetEntity() const { return *entity_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; } // enabled, entity active in hierarchy, created
    bool HasStarted() const { return started_; }
    // Bumped each time the component's entity leaves the active hierarchy or it is destroyed;
    // routines started earlier see the change and stop.
    uint32_t ActivationEpoch() const { return activationEpoch_; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Entity;
    friend class World;

    void RunCreate();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();
    void RunUpdate();

    Entity* entity_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;         // OnEnable ran and OnDisable has not since
    bool startQueued_ = false;
    bool destroyed_ = false;
    int updateSlot_ = -1;       // index in the world's update list, -1 when absent
    uint32_t activationEpoch_ = 0;
};

} // namespace engine
