#pragma once
// Rebuilds the layout of dirty containers once a frame, in the layout phase (after tweens, before
// render). A rebuild covers a layout root: the topmost of an unbroken chain of layout groups
// around the element that changed. For all roots of the frame, every horizontal step runs first
// (sizes calculated children before parents, then controllers set them parents before children),
// then every vertical step the same way. Inactive children and disabled components take no part.
//
// Containers become dirty when they are enabled or disabled, when a child is shown or hidden,
// when one of their settings changes, and (found by the layout phase itself) when their own size
// or their list of taking-part children changed since their last rebuild (a child added,
// removed or moved, a parent resized).
//
//   world.GetService<engine::LayoutSystem>().MarkLayoutForRebuild(*label->GetRectTransform());
#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

#include <vector>

namespace engine {

class Entity;
class LayoutGroup;
class RectTransform;

class LayoutSystem final : public WorldService {
public:
    explicit LayoutSystem(World& world);
    ~LayoutSystem() override;

    // Queues the layout root around `rect` for the coming layout phase; nothing when neither the
    // rect nor its parent has a layout controller.
    void MarkLayoutForRebuild(RectTransform& rect);
    bool IsQueued(const RectTransform& layoutRoot) const;
    int QueuedCount() const { return static_cast<int>(queue_.size()); }

    void RebuildNow(); // runs what is queued (the layout phase calls it)
    void RunPhase(FramePhase phase) override;

    void Register(LayoutGroup* group); // by layout groups while enabled
    void Unregister(LayoutGroup* group);

private:
    void Calculate(Entity& entity, int axis);
    void Control(Entity& entity, int axis);

    std::vector<Handle<RectTransform>> queue_;
    std::vector<Handle<RectTransform>> running_;
    std::vector<int> depths_;
    std::vector<LayoutGroup*> groups_;
};

} // namespace engine
