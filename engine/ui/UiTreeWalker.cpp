#include "engine/ui/UiTreeWalker.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTester.h"

#include <typeinfo>

namespace engine {
namespace {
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
    // The toolkit's own component types are final: comparing type ids is far cheaper than a
    // failing dynamic_cast, which matters on a walk made for every tap and every drawn frame.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed())
            continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(RectTransform)) {
            if (!rt)
                rt = static_cast<RectTransform*>(c);
        } else if (type == typeid(Canvas)) {
            auto* canvas = static_cast<Canvas*>(c);
            if (!isRoot && (!canvas->IsActiveAndEnabled() || canvas->IsSortingRoot()))
                return; // hidden, or drawn as a stack entry of its own
        } else if (type == typeid(UiHitTester)) {
            if (!isRoot)
                s.hitTester = c->IsActiveAndEnabled();
        } else if (type == typeid(CanvasGroup)) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->IsActiveAndEnabled())
                continue;
            if (g->GetIgnoreParentGroups()) {
                s.alpha = g->GetAlpha();
                s.blocks = g->GetBlocksRaycasts();
            } else {
                s.alpha *= g->GetAlpha();
                s.blocks = s.blocks && g->GetBlocksRaycasts();
            }
        } else {
            hasGraphics = hasGraphics || dynamic_cast<Graphic*>(c) != nullptr;
        }
    }
    if (isRoot && !rt && root.IsRootCanvas()) {
        s.frame = root.GetRootFrame();
        s.hasFrame = true;
    } else if (rt) {
        if (isRoot || !s.hasFrame)
            s.frame = rt->GetScreenFrame();
        else
            s.frame = rt->FrameInParent(s.frame);
        s.hasFrame = true;
    }
    if (rt && hasGraphics) {
        const Rect rect = s.frame.ToScreenRect();
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(components[i].get());
            if (!g || !g->IsActiveAndEnabled())
                continue;
            UiTreeWalker::Entry entry;
            entry.graphic = g;
            entry.canvas = &root;
            entry.screenRect = rect;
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
    for (const Canvas* c = &canvas; c; c = c->GetParentCanvas())
        if (const auto* tester = c->GetEntity().GetComponent<UiHitTester>())
            return tester->IsActiveAndEnabled();
    return false;
}

void UiTreeWalker::Walk(const Canvas& sortingRoot, Visitor& visitor) {
    if (!sortingRoot.IsVisible())
        return;
    Entity& e = sortingRoot.GetEntity();
    State s;
    if (const Entity* parent = e.GetParent()) {
        s.alpha = CanvasGroup::EffectiveAlpha(*parent);
        s.blocks = CanvasGroup::BlocksRaycasts(*parent);
    }
    s.hitTester = HitTesterOn(sortingRoot);
    VisitEntity(sortingRoot, e, s, true, visitor);
}

} // namespace engine
