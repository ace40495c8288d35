/*
 * Switches an entity's RectTransform between the placement captured at creation and the one in the
 * public fields, then has the layout service rebuild around it.
 */
#include "engine/ui/WideRect.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void WideRect::OnCreate() {
    // The rect must already be on the entity here: narrow_ is captured in this method alone, and a
    // rect added afterwards leaves kept_ false, so ApplyShape does nothing.
    if (const RectTransform* rt = GetEntity().GetComponent<RectTransform>()) {
        narrow_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition};
        kept_ = true;
        return;
    }
    Log::Error("WideRect on '" + GetEntity().GetName() + "' has no RectTransform before it on its entity: it places nothing",
               this);
}

void WideRect::ApplyShape(bool wide) {
    RectTransform* rt = GetEntity().GetComponent<RectTransform>();
    // Without a capture narrow_ holds just its default values, and applying it would overwrite the
    // element's real placement with them.
    if (!rt || !kept_)
        return;
    const Placement p = wide ? Placement{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition} : narrow_;
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->sizeDelta = p.sizeDelta;
    rt->anchoredPosition = p.anchoredPosition;
    // A container placed anew lays its children out again; so does the one it sits in.
    GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*rt);
}

void WideRect::Reflect(TypeBuilder<WideRect>& t) {
    t.Field("anchorMin", &WideRect::anchorMin);
    t.Field("anchorMax", &WideRect::anchorMax);
    t.Field("pivot", &WideRect::pivot);
    t.Field("sizeDelta", &WideRect::sizeDelta);
    t.Field("anchoredPosition", &WideRect::anchoredPosition);
}

} // namespace engine
