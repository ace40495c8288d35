/*
 * Sets the size of its own rect, one axis at a time, from the minimum or preferred size that
 * LayoutUtility reports. A changed mode or enabling only marks the rect for rebuild in
 * LayoutSystem; the resizing itself happens in Fit, through the two SetLayout methods.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode != horizontal_) {
        horizontal_ = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode != vertical_) {
        vertical_ = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetDirty() {
    // A disabled fitter marks nothing, and a mode set meanwhile is picked up when OnEnable calls
    // this.
    if (!IsActiveAndEnabled())
        return;
    if (RectTransform* rt = GetEntity().GetComponent<RectTransform>())
        GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*rt);
}

// Axis 0 is horizontal, any other value vertical. An unconstrained axis returns before SetDriven,
// so its size is neither claimed nor changed.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = GetEntity().GetComponent<RectTransform>();
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (!rt || mode == FitMode::Unconstrained)
        return;
    rt->SetDriven(axis == 0 ? RectTransform::DrivenSizeX : RectTransform::DrivenSizeY);
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontal_);
    t.Field("verticalFit", &ContentSizeFitter::vertical_);
}

} // namespace engine
