/*
 * Walks the entities below a sorting root and hands the visitor one finished entry per enabled
 * graphic. Walk seeds a State with what the root inherits from above, and VisitEntity recurses
 * with it. On each entity the components are read first to settle frame, alpha and hit flags; only
 * then are its graphics reported and its children visited.
 */
#include "engine/ui/UiTreeWalker.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTester.h"

namespace engine {
namespace {
// What an entity passes down. It travels by value, so a change made on one entity affects that
// entity and its descendants but not its siblings.
struct State {
    RectTransform::Frame frame;
    bool hasFrame = false;
    float alpha = 1.0f;
    bool blocks = true;
    bool hitTester = false;
};

void VisitEntity(const Canvas& root, Entity& e, State s, bool isRoot, UiTreeWalker::Visitor& visitor) {
    if (!e.IsActiveInHierarchy())
        return;
    const auto& components = e.GetComponents();
    RectTransform* rt = nullptr;
    bool hasGraphics = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed())
            continue;
        const uint32_t kinds = ComponentKinds::Of(*c);
        if (kinds & ComponentKinds::RectTransformKind) {
            if (!rt)
                rt = static_cast<RectTransform*>(c);
        } else if (kinds & ComponentKinds::CanvasKind) {
            auto* canvas = static_cast<Canvas*>(c);
            if (!isRoot && (!canvas->IsActiveAndEnabled() || canvas->IsSortingRoot()))
                return; // hidden, or drawn as a stack entry of its own
        } else if (kinds & ComponentKinds::HitTesterKind) {
            // The root is skipped because Walk has already settled its value through HitTesterOn,
            // which also looks at parent canvases.
            if (!isRoot)
                s.hitTester = c->IsActiveAndEnabled();
        } else if (kinds & ComponentKinds::CanvasGroupKind) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->IsActiveAndEnabled())
                continue;
            // Under an inherited alpha of 0.5, a group of 0.5 yields 0.25, or 0.5 if it ignores
            // its parents.
            if (g->GetIgnoreParentGroups()) {
                s.alpha = g->GetAlpha();
                s.blocks = g->GetBlocksRaycasts();
            } else {
                s.alpha *= g->GetAlpha();
                s.blocks = s.blocks && g->GetBlocksRaycasts();
            }
        } else if (kinds & ComponentKinds::GraphicKind) {
            hasGraphics = true;
        }
    }
    if (isRoot && !rt && root.IsRootCanvas()) {
        s.frame = root.GetRootFrame();
        s.hasFrame = true;
    } else if (rt) {
        // The root, or the first rect transform met without a frame above it, works out its own
        // screen frame; those below build on the frame passed down.
        if (isRoot || !s.hasFrame)
            s.frame = rt->GetScreenFrame();
        else
            s.frame = rt->FrameInParent(s.frame);
        s.hasFrame = true;
    }
    if (rt && hasGraphics) {
        const Rect rect = s.frame.ToScreenRect();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!ComponentKinds::Is(*c, ComponentKinds::GraphicKind) || !c->IsActiveAndEnabled())
                continue;
            auto* g = static_cast<Graphic*>(c);
            UiTreeWalker::Entry entry;
            entry.graphic = g;
            entry.canvas = &root;
            entry.screenRect = rect;
            entry.scale = s.frame.scale;
            entry.color = g->GetDrawColor(s.alpha);
            entry.hitTestable = s.hitTester && s.blocks && g->GetRaycastTarget();
            visitor.Visit(entry);
        }
    }
    const auto& children = e.GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        VisitEntity(root, *children[i], s, false, visitor);
}
} // namespace

bool UiTreeWalker::HitTesterOn(const Canvas& canvas) {
    // The nearest hit-tester decides even when it is disabled, so a switched-off one on a nested
    // canvas is not overruled by an enabled one above.
    for (const Canvas* c = &canvas; c; c = c->GetParentCanvas())
        for (const auto& component : c->GetEntity().GetComponents())
            if (ComponentKinds::Is(*component, ComponentKinds::HitTesterKind) && !component->IsDestroyed())
                return component->IsActiveAndEnabled();
    return false;
}

void UiTreeWalker::Walk(const Canvas& sortingRoot, Visitor& visitor) {
    if (!sortingRoot.IsVisible())
        return;
    Entity& e = sortingRoot.GetEntity();
    State s;
    // Starts at the parent because VisitEntity applies the root's own group; starting at the root
    // would count its alpha twice.
    if (const Entity* parent = e.GetParent()) {
        s.alpha = CanvasGroup::EffectiveAlpha(*parent);
        s.blocks = CanvasGroup::BlocksRaycasts(*parent);
    }
    s.hitTester = HitTesterOn(sortingRoot);
    VisitEntity(sortingRoot, e, s, true, visitor);
}

} // namespace engine
