#pragma once
#include "engine/core/FramePhase.h"

namespace engine {

class World;

// A per-world subsystem (routines, tweens, UI, audio...) created on first use through
// World::GetService<T>(); it may ask the world to run it in some phases of every frame.
class WorldService {
public:
    explicit WorldService(World& world) : world_(&world) {}
    virtual ~WorldService() = default;
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;

    virtual void RunPhase(FramePhase) {} // called for each phase the service subscribed to
    World& GetWorld() const { return *world_; }

private:
    World* world_;
};

} // namespace engine
