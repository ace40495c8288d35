#pragma once
// A value between a minimum and a maximum that the player sets by pressing and dragging along
// the slider. onValueChanged runs with the new value whenever it really changes (drags report
// every change); SetValueWithoutNotify changes it silently. The value is kept within the bounds
// (and rounded with whole numbers). Its fill rect stretches from the start to the value, its
// handle rect sits at the value; both are placed through their anchors inside their parents,
// and the handle's parent (else the fill's, else the slider's own rect) is the track that
// pointer positions are measured along. Grabbing the handle keeps the grip: it does not jump.
//
//   slider->SetMinValue(0.0f); slider->SetMaxValue(1.0f);
//   slider->onValueChanged.AddListener(engine::Callback<float>(this, &Volume::ValueChanged));
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    static void Reflect(TypeBuilder<Slider>& t); // its stored fields and entry points (Slider.cpp)
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Signal<float> onValueChanged;

    float GetMinValue() const { return minValue_; }
    void SetMinValue(float value);
    float GetMaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float GetValue() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const; // 0 at the minimum ... 1 at the maximum
    void SetNormalizedValue(float normalized);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    RectTransform* GetFillRect() const { return fillRect_.Get(); }
    void SetFillRect(Handle<RectTransform> rect);
    RectTransform* GetHandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(Handle<RectTransform> rect);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnEnable() override;

private:
    friend class UiReflection; // declares the stored fields for scene files
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateDrag(glm::vec2 position);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;
    RectTransform* Track() const;

    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float gripOffset_ = 0.0f; // pixels along the axis between the press and the handle's centre
};

} // namespace engine
