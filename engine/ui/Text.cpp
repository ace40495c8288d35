#include "engine/ui/Text.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

void Text::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    MarkLayoutDirty();
}

void Text::SetFontSize(float size) {
    size = std::max(size, 0.0f);
    if (size == fontSize_)
        return;
    fontSize_ = size;
    MarkLayoutDirty();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == fontStyle_)
        return;
    fontStyle_ = style;
    MarkLayoutDirty();
}

void Text::MarkLayoutDirty() {
    if (!IsActiveAndEnabled())
        return; // enabling it later marks the layout anyway
    if (RectTransform* rt = GetRectTransform())
        GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*rt);
}

glm::vec2 Text::Measure() const {
    return GetWorld().GetService<CanvasSystem>().GetTextMeasurer().MeasureInStyle(text_, fontSize_, fontStyle_);
}

Rect Text::GetTextScreenRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt)
        return {};
    const RectTransform::Frame frame = rt->GetScreenFrame();
    const Rect box = frame.ToScreenRect();
    const glm::vec2 extent = Measure() * glm::abs(frame.scale);
    const float x = box.x + (box.width - extent.x) * HorizontalFraction(alignment_);
    const float top = box.y + box.height - (box.height - extent.y) * VerticalFractionFromTop(alignment_);
    return {x, top - extent.y, extent.x, extent.y};
}

} // namespace engine
