/*
 * Turns presses and drags along a track into a value, and the value into anchors for the fill and
 * handle rects. Every change of value passes through Set, which clamps, compares, stores, redraws
 * and only then notifies, so a listener sees the slider already up to date. Pointer input is
 * measured in screen pixels, becomes a fraction of the track and goes in through
 * SetNormalizedValue.
 */
#include "engine/ui/Slider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value) {
    if (value == minValue_)
        return;
    minValue_ = value;
    Set(value_, true);
    // Needed even when the value stays the same, as Set then returns early: a value of 5 in 0 to
    // 10 moves from 0.5 to 0.375 when the minimum becomes 2.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == maxValue_)
        return;
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_)
        return;
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::Clamp(float value) const {
    // Bounds given the wrong way round still make a range (std::clamp would be undefined).
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    // NaN becomes the lower bound; otherwise it would never equal value_ in Set and would notify
    // each time.
    value = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::nearbyint(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    if (clamped == value_)
        return;
    value_ = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

float Slider::GetNormalizedValue() const {
    // An empty range has no fraction, and dividing by it must be avoided.
    if (minValue_ == maxValue_)
        return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    // Works for swapped bounds too: with 10 to 0, a fraction of 0.75 gives 2.5.
    Set(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f), true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(Handle<RectTransform> rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(Handle<RectTransform> rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

RectTransform* Slider::Track() const {
    for (RectTransform* part : {handleRect_.Get(), fillRect_.Get()})
        if (part)
            if (RectTransform* parent = part->GetParentRect())
                return parent;
    return GetEntity().GetComponent<RectTransform>();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    // For reversed directions the fraction is mirrored. At 0.25 from right to left, n is 0.75: the
    // fill spans 0.75 to 1 and the handle sits at 0.75.
    const float n = Reversed() ? 1.0f - GetNormalizedValue() : GetNormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        if (Reversed())
            fill->anchorMin[axis] = n;
        else
            fill->anchorMax[axis] = n;
    }
    if (RectTransform* handle = handleRect_.Get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        handle->anchorMin[axis] = handle->anchorMax[axis] = n;
    }
}

void Slider::UpdateDrag(glm::vec2 position) {
    const RectTransform* track = Track();
    if (!track)
        return;
    const int axis = Axis();
    const Rect r = track->GetScreenRect();
    const float length = axis == 0 ? r.width : r.height;
    // A track with no length, such as one scaled to zero, leaves the value alone.
    if (length <= 0.0f)
        return;
    const float start = axis == 0 ? r.x : r.y;
    // With a track from 100 and 200 long, a pointer at 250 and a grip of 10 give 140 / 200 = 0.7.
    float n = std::clamp((position[axis] - gripOffset_ - start) / length, 0.0f, 1.0f);
    if (Reversed())
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    Selectable::OnPointerDown(event);
    // Reset on each press, so that a press on the bare track brings the value right to the pointer
    // and no earlier grip lingers.
    gripOffset_ = 0.0f;
    if (const RectTransform* handle = handleRect_.Get();
        handle && handle->ContainsScreenPoint(event.position)) {
        // UpdateDrag subtracts this, which keeps the handle's centre at the same distance from the
        // pointer throughout the drag.
        gripOffset_ = event.position[Axis()] - handle->GetScreenRect().Center()[Axis()];
        return; // grabbed where it is
    }
    UpdateDrag(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    UpdateDrag(event.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value within the bounds without telling listeners. The call below is still
    // needed, since Set does nothing when the value already fits.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>();
    t.Field("fillRect", &Slider::fillRect_);
    t.Field("handleRect", &Slider::handleRect_);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("value", &Slider::value_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("direction", &Slider::direction_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.EntryPointFn<float>("SetValue", [](Slider& x, float v) { x.SetValue(v); });
}

} // namespace engine
