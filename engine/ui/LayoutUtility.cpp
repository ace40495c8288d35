/*
 * Answers size queries for one rect by scanning the components on its entity at each call, so
 * results are as fresh as the elements' last calculate step.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Entity.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {
// Starting from 0 drops negative reports: a flexible size of -1 alone gives 0, while -1 and 2 give
// 2.
template <class F> float Largest(const RectTransform& rect, F&& get) {
    float best = 0.0f;
    for (const auto& c : rect.GetEntity().GetComponents())
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get()); e && c->IsActiveAndEnabled())
            best = std::max(best, get(*e));
    return best;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Largest(rect, [&](const ILayoutElement& e) { return e.GetMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // With a minimum of 80 and a preferred size of 50, the result is 80.
    return std::max(GetMinSize(rect, axis),
                    Largest(rect, [&](const ILayoutElement& e) { return e.GetPreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Largest(rect, [&](const ILayoutElement& e) { return e.GetFlexibleSize(axis); });
}

} // namespace engine
