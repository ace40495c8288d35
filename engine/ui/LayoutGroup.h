#pragma once
// The base of containers that size and place their children: padding, the alignment of the
// block of children in the free space, the list of children that take part (active, with a
// RectTransform, in sibling order), the sizes it reports to a parent, and the helpers the
// standard placement formulas are built from. Subclasses fill the four layout steps; the
// calculate-horizontal step of the base collects the children and must run first.
//
// A layout step allocates nothing once the list of children has reached its size.
#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Padding.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    static void Reflect(TypeBuilder<LayoutGroup>& t); // its stored fields and entry points (LayoutGroup.cpp)
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding);
    Alignment GetChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);

    void CalculateLayoutInputHorizontal() override; // collects the taking-part children
    float GetMinSize(int axis) const override { return totalMin_[Axis(axis)]; }
    float GetPreferredSize(int axis) const override { return totalPreferred_[Axis(axis)]; }
    float GetFlexibleSize(int axis) const override { return totalFlexible_[Axis(axis)]; }

    void SetDirty(); // rebuild in the coming layout phase
    RectTransform* GetRectTransform() const;
    // The children taking part, as collected by the last calculate step (valid during layout).
    const std::vector<RectTransform*>& GetRectChildren() const { return rectChildren_; }

    // Whether its size or its taking-part children changed since its last vertical step.
    bool HasInputsChanged() const { return ComputeInputSignature() != lastSignature_; }
    void RememberInputs() { lastSignature_ = ComputeInputSignature(); }

protected:
    LayoutGroup();

    void OnEnable() override; // subclasses that override call the base first
    void OnDisable() override;

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetAlignmentOnAxis(int axis) const; // 0, 0.5 or 1: left/centre/right, upper/middle/lower
    // Where a block of `requiredSpaceWithoutPadding` starts on an axis, measured from the
    // container's left or top edge: near padding + surplus * alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the container's upper-left corner and gives it `size` on the axis,
    // its near edge `pos` from that corner (rightwards for x, downwards for y).
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    friend class UiReflection; // declares the stored fields for scene files
    static int Axis(int axis) { return axis == 0 ? 0 : 1; }
    uint64_t ComputeInputSignature() const;

    Padding padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    glm::vec2 totalMin_{0.0f};
    glm::vec2 totalPreferred_{0.0f};
    glm::vec2 totalFlexible_{-1.0f};
    uint64_t lastSignature_ = 0;
};

} // namespace engine
