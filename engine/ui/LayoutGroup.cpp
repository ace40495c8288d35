/*
 * Provides the shared part of containers that lay out their children: gathering them, holding the
 * reported sizes, and turning a position in the container into a child's anchored position. While
 * enabled, a group is registered with the LayoutSystem and queues itself there when a setting
 * changes. Changes of its own size or its set of children are noticed by comparing a hash of both
 * with the one remembered earlier.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/ComponentKinds.h"

#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

#include <cstring>

namespace engine {
namespace {
// Returns null for a child that is inactive or has no RectTransform; collection and signature both
// use this test, so they agree on who takes part.
RectTransform* TakingPart(const Entity& child) {
    if (!child.IsActiveInHierarchy())
        return nullptr;
    return ComponentKinds::FindRect(child);
}

// The result depends on the order of the calls, so reordering siblings changes the signature too.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Takes the exact bit pattern, so even the smallest size change shows; a cast to an integer would
// drop fractions.
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
} // namespace

LayoutGroup::LayoutGroup() {
    rectChildren_.reserve(16);
}

void LayoutGroup::SetPadding(const Padding& padding) {
    if (padding == padding_)
        return;
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    if (alignment == childAlignment_)
        return;
    childAlignment_ = alignment;
    SetDirty();
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return ComponentKinds::FindRect(GetEntity());
}

// Does nothing while the group is inactive or disabled; OnEnable queues the rebuild instead.
void LayoutGroup::SetDirty() {
    if (!IsActiveAndEnabled())
        return;
    if (RectTransform* rt = GetRectTransform())
        GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnEnable() {
    GetWorld().GetService<LayoutSystem>().Register(this);
    // A computed signature is nonzero whenever there is a RectTransform, so 0 makes the inputs
    // read as changed.
    lastSignature_ = 0;
    SetDirty();
}

// Queues the rebuild directly, because SetDirty ignores a group that is not enabled. Clearing the
// list also drops raw pointers to children that may go away meanwhile.
void LayoutGroup::OnDisable() {
    GetWorld().GetService<LayoutSystem>().Unregister(this);
    rectChildren_.clear();
    // A parent group that sized itself to this one lays out again.
    if (RectTransform* rt = GetRectTransform())
        GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Clearing keeps the vector's capacity, so refilling it allocates only when the number of
    // children outgrows it.
    rectChildren_.clear();
    const auto& children = GetEntity().GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (RectTransform* rt = TakingPart(*children[i]))
            rectChildren_.push_back(rt);
}

// Covers the group's size and the ids of its taking-part children. Settings such as padding are
// not included; their setters mark the group dirty.
uint64_t LayoutGroup::ComputeInputSignature() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt)
        return 0;
    const glm::vec2 size = rt->GetSize();
    uint64_t h = Mix(Mix(1469598103934665603ull, Bits(size.x)), Bits(size.y));
    const auto& children = GetEntity().GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (TakingPart(*children[i]))
            h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(children[i]->GetInstanceId())));
    return h == 0 ? 1 : h; // 0 means "never laid out"
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[Axis(axis)] = totalMin;
    totalPreferred_[Axis(axis)] = totalPreferred;
    totalFlexible_[Axis(axis)] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = GetRectTransform();
    const float available = rt ? rt->GetSize()[Axis(axis)] : 0.0f;
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // In a width of 500 with padding 10 left and 30 right, a block of 320 leaves 140; centred, it
    // starts at 10 + 70 = 80. A block too large gives a negative surplus, so a centred one spills
    // over both sides.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    axis = Axis(axis);
    child.SetDriven(RectTransform::DrivenAnchors |
                    (axis == 0 ? RectTransform::DrivenPositionX | RectTransform::DrivenSizeX
                               : RectTransform::DrivenPositionY | RectTransform::DrivenSizeY));
    child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
    child.sizeDelta[axis] = size;
    // Converts the near edge to the pivot's position; y is negated because it grows upwards from
    // the top anchor. For pos 20, size 100 and a centred pivot, x is 70 and y is -70.
    child.anchoredPosition[axis] =
        axis == 0 ? pos + size * child.pivot.x : -pos - size * (1.0f - child.pivot.y);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding_);
    t.Field("childAlignment", &LayoutGroup::childAlignment_);
}

} // namespace engine
