#pragma once
// The running game: the loaded scenes, the frame loop and its clocks, and the per-world services.
//
//   engine::World world;                       // a hand-stepped clock unless one is given
//   engine::Scene* scene = world.CreateScene("Main");
//   scene->CreateEntity("Player")->AddComponent<Mover>();
//   world.RunFrame();
//
// One frame: input, first-frame hooks, every-frame hooks, routines and task continuations, tweens,
// layout, render, end-of-frame routines; then destroyed objects are freed. Services (routines,
// tweens, UI...) take part through Subscribe. Main loop only.
#include "engine/core/Clock.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Entity;
class Scene;

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = nullptr); // nullptr: a HeadlessClock
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently made world that still exists (for data assets, which have no entity).
    static World* Current();

    // Scenes
    Scene* CreateScene(std::string name, std::string path = {}, bool awake = true);
    void DestroyScene(Scene* scene); // destroys its entities; the scene is freed after the frame
    const std::vector<std::unique_ptr<Scene>>& GetScenes() const { return scenes_; }
    Scene* FindScene(std::string_view path) const; // by path, or by name when no path matches

    // Destruction runs the disable and destroy hooks at once; handles read empty at once; memory
    // is freed at the end of the frame (or when the world goes).
    void Destroy(Entity* entity);
    void Destroy(Component* component);

    // The frame
    void RunFrame();
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Clock& GetClock() const { return *clock_; }
    bool IsInFrame() const { return inFrame_; }
    FramePhase CurrentPhase() const { return phase_; }

    // Services
    template <class S>
    S& GetService() {
        // A slot number per service type, the same in every world: the lookup a frame makes many
        // times is an index, not a hash of the type's name.
        static const std::size_t slot = NextServiceSlot();
        if (slot < serviceSlots_.size() && serviceSlots_[slot])
            return static_cast<S&>(*serviceSlots_[slot]);
        auto it = services_.find(std::type_index(typeid(S)));
        S* found = it != services_.end() ? static_cast<S*>(it->second.get()) : nullptr;
        if (!found) {
            auto service = std::make_unique<S>(*this);
            found = service.get();
            services_.emplace(std::type_index(typeid(S)), std::move(service));
            serviceOrder_.emplace_back(typeid(S));
        }
        if (slot >= serviceSlots_.size())
            serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = found;
        return *found;
    }
    void Subscribe(FramePhase phase, WorldService* service);
    void Unsubscribe(WorldService* service);

private:
    friend class Component;
    friend class Entity;

    void QueueStart(Component* component);
    void AddToUpdates(Component* component);
    void RemoveFromUpdates(Component* component);
    void RunStartPhase();
    void RunUpdatePhase();
    void RunServices(FramePhase phase);
    void FreeDestroyed();
    void DestroyTree(Entity* entity);
    static std::size_t NextServiceSlot();

    std::unique_ptr<Clock> clock_;
    Time time_;
    double startReading_ = 0.0;
    double lastReading_ = 0.0;
    bool inFrame_ = false;
    FramePhase phase_ = FramePhase::EndOfFrame;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Handle<Component>> startQueue_, startRunning_;
    std::vector<Component*> updates_;
    bool updatesHaveHoles_ = false;
    std::vector<std::unique_ptr<Entity>> deadEntities_;
    std::vector<Component*> pendingComponentRemovals_; // destroyed, still in their entity's list
    std::vector<std::unique_ptr<Scene>> deadScenes_;

    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<std::type_index> serviceOrder_; // creation order
    std::vector<WorldService*> serviceSlots_;   // by slot, as found through services_
    std::array<std::vector<WorldService*>, static_cast<int>(FramePhase::Count)> phases_;
    World* previousCurrent_ = nullptr;
};

} // namespace engine
