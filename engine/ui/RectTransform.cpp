/*
 * Works out where a UI rect lies, in its own units and in screen pixels. Sizes and frames are
 * found by recursion up the parent rects until a root canvas, or a rect with no parent, ends the
 * chain. Nothing is cached, so each query follows the current fields, and its cost grows with the
 * depth of nesting. The screen rect, the hit test and the conversion to local points all start
 * from GetScreenFrame.
 */
#include "engine/ui/RectTransform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"

#include "engine/ui/LayoutSystem.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

Rect RectTransform::Frame::ToScreenRect() const {
    // The corners are sorted because a negative scale swaps them. With origin 100, scale -1, pivot
    // 0.25 and size 40 on an axis, a is 110 and b is 70, giving a rect from 70 to 110.
    const glm::vec2 a = origin - scale * (pivot * size);
    const glm::vec2 b = origin + scale * ((glm::vec2(1.0f) - pivot) * size);
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

bool RectTransform::IsRootCanvasRect() const {
    const Canvas* canvas = ComponentKinds::FindCanvas(GetEntity());
    return canvas && canvas->IsRootCanvas();
}

RectTransform* RectTransform::GetParentRect() const {
    if (IsRootCanvasRect())
        return nullptr;
    // Entities without a RectTransform are passed over, so plain grouping entities do not break
    // the chain.
    for (Entity* e = GetEntity().GetParent(); e; e = e->GetParent())
        if (RectTransform* rt = ComponentKinds::FindRect(*e))
            return rt;
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    for (Entity* e = &GetEntity(); e; e = e->GetParent())
        if (Canvas* canvas = ComponentKinds::FindCanvas(*e))
            return canvas;
    return nullptr;
}

glm::vec2 RectTransform::GetSize() const {
    if (const Canvas* canvas = ComponentKinds::FindCanvas(GetEntity()); canvas && canvas->IsRootCanvas())
        return canvas->GetSize();
    // A parent 800 wide with anchors 0 to 1 and a sizeDelta of -40 gives 760.
    if (const RectTransform* parent = GetParentRect())
        return parent->GetSize() * (anchorMax - anchorMin) + sizeDelta;
    return sizeDelta;
}

Rect RectTransform::GetRect() const {
    const glm::vec2 size = GetSize();
    // The pivot is the zero point: a 200 by 80 rect with pivot (0, 1) has its minimum at (0, -80).
    const glm::vec2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

RectTransform::Frame RectTransform::FrameInParent(const Frame& parent) const {
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 anchorMinPoint = parentMin + anchorMin * parent.size;
    const glm::vec2 anchorMaxPoint = parentMin + anchorMax * parent.size;
    const Transform& t = GetTransform();
    // Measured from the parent's pivot in the parent's units. For a parent 800 wide with pivot
    // 0.5, anchors and pivot at 0 and anchoredPosition 20 give -400 + 20 = -380; with the parent's
    // origin at 800 and scale 2, the origin lands on pixel 40.
    const glm::vec2 pivotPosition = anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * pivot +
                                    anchoredPosition + glm::vec2(t.localPosition);
    Frame f;
    f.size = anchorMaxPoint - anchorMinPoint + sizeDelta;
    f.pivot = pivot;
    f.origin = parent.origin + parent.scale * pivotPosition;
    f.scale = parent.scale * glm::vec2(t.localScale);
    return f;
}

RectTransform::Frame RectTransform::GetScreenFrame() const {
    if (const Canvas* canvas = ComponentKinds::FindCanvas(GetEntity()); canvas && canvas->IsRootCanvas())
        return canvas->GetRootFrame();
    if (const RectTransform* parent = GetParentRect())
        return FrameInParent(parent->GetScreenFrame());
    // Outside any canvas: placed directly in screen pixels.
    const Transform& t = GetTransform();
    Frame f;
    f.origin = anchoredPosition + glm::vec2(t.localPosition);
    f.scale = glm::vec2(t.localScale);
    f.size = sizeDelta;
    f.pivot = pivot;
    return f;
}

Rect RectTransform::GetScreenRect() const {
    return GetScreenFrame().ToScreenRect();
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return GetScreenRect().Contains(screenPoint);
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint) const {
    const Frame f = GetScreenFrame();
    glm::vec2 local{0.0f};
    // A scale of zero has no inverse, so that axis yields 0 instead of a division by zero.
    for (int axis = 0; axis < 2; ++axis)
        local[axis] = f.scale[axis] != 0.0f ? (screenPoint[axis] - f.origin[axis]) / f.scale[axis] : 0.0f;
    return local;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    axis = std::clamp(axis, 0, 1);
    const RectTransform* parent = GetParentRect();
    const float parentSize = parent ? parent->GetSize()[axis] : 0.0f;
    // Solves GetSize for sizeDelta: for 500 under a parent of 800 with anchors 0.25 to 0.75, it is
    // 500 - 400 = 100.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::OnEnable() {
    GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
    GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*this);
}

// The driven_ flags are not registered, as they are set at run time.
void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

} // namespace engine
