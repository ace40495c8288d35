#include "engine/ui/Text.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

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

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_)
        return;
    wrap_ = wrap;
    MarkLayoutDirty();
}

void Text::SetBestFit(bool bestFit, float minFontSize) {
    minFontSize = std::max(minFontSize, 0.0f);
    if (bestFit == bestFit_ && minFontSize == minFontSize_)
        return;
    bestFit_ = bestFit;
    minFontSize_ = minFontSize;
    MarkLayoutDirty();
}

void Text::MarkLayoutDirty() {
    // Measure compares measurer version, size and wrap width but not the text, so changing "A" to
    // "B" would otherwise return the old extent. This comes before the early return so that a
    // disabled label forgets it too.
    measuredWith_ = 0;
    if (!IsActiveAndEnabled())
        return; // enabling it later marks the layout anyway
    if (RectTransform* rt = GetRectTransform())
        GetWorld().GetService<LayoutSystem>().MarkLayoutForRebuild(*rt);
}

glm::vec2 Text::MeasureAt(float size, float wrapWidth) const {
    return GetWorld().GetService<CanvasSystem>().GetTextMeasurer().MeasureWrapped(text_, size, fontStyle_, wrapWidth);
}

float Text::GetWrapWidth() const {
    if (!wrap_)
        return 0.0f;
    const RectTransform* rt = GetRectTransform();
    // A rect of no width still wraps (every word on its own line), never "no width at all".
    return rt ? std::max(rt->GetSize().x, 1e-3f) : 0.0f;
}

float Text::GetDrawnFontSize() const {
    const RectTransform* rt = GetRectTransform();
    if (!bestFit_ || !rt || text_.empty() || fontSize_ <= minFontSize_)
        return fontSize_;
    const glm::vec2 rect = rt->GetSize();
    const TextMeasurer& measurer = GetWorld().GetService<CanvasSystem>().GetTextMeasurer();
    FitCache& c = fit_;
    if (c.text == text_ && c.rect == rect && c.fontSize == fontSize_ && c.minFontSize == minFontSize_ &&
        c.style == fontStyle_ && c.wrap == wrap_ && c.measurer == &measurer)
        return c.result;
    const float wrapWidth = GetWrapWidth();
    const auto fits = [&](float size) {
        const glm::vec2 extent = measurer.MeasureWrapped(text_, size, fontStyle_, wrapWidth);
        return extent.x <= rect.x + 1e-3f && extent.y <= rect.y + 1e-3f;
    };
    // The font size if it fits; else the largest whole size below it that fits, or the least size.
    // Wrapping makes the height move in steps, so this searches rather than solves: a binary
    // search over the whole sizes between the two (a few dozen measures however large the size).
    float size = fontSize_;
    if (!fits(size)) {
        double low = std::floor(static_cast<double>(minFontSize_)); // below every candidate
        double high = std::floor(static_cast<double>(fontSize_) - 1.0);  // the largest candidate
        size = minFontSize_;
        // (each step halves the range: 160 steps cover any float; a NaN or infinite size ends too)
        for (int step = 0; step < 160 && high > low && high > minFontSize_; ++step) {
            const double mid = std::floor(low + (high - low + 1.0) / 2.0); // in (low, high]
            if (mid <= minFontSize_) {
                low = mid;
                continue;
            }
            if (fits(static_cast<float>(mid))) {
                size = static_cast<float>(mid);
                low = mid;
            } else {
                high = mid - 1.0;
            }
        }
    }
    c = {text_, rect, fontSize_, minFontSize_, fontStyle_, wrap_, &measurer, size};
    return size;
}

glm::vec2 Text::Measure() const {
    const CanvasSystem& canvases = GetWorld().GetService<CanvasSystem>();
    const float size = GetDrawnFontSize();
    const float wrapWidth = GetWrapWidth();
    if (measuredWith_ != canvases.GetTextMeasurerVersion() || measuredAt_ != size || measuredWrap_ != wrapWidth) {
        measured_ = MeasureAt(size, wrapWidth);
        measuredWith_ = canvases.GetTextMeasurerVersion();
        measuredAt_ = size;
        measuredWrap_ = wrapWidth;
    }
    return measured_;
}

float Text::GetPreferredSize(int axis) const {
    // Uses the full font size, not the best-fit one, because that depends on the very rect width
    // being asked for.
    if (axis == 0) // as wide as the text unbroken: what a fitter would make room for
        return MeasureAt(fontSize_, 0.0f).x;
    return Measure().y;
}

Rect Text::GetTextScreenRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt)
        return {};
    const RectTransform::Frame frame = rt->GetScreenFrame();
    const Rect box = frame.ToScreenRect();
    // A mirrored frame has a negative scale; the extent must stay positive.
    const glm::vec2 extent = Measure() * glm::abs(frame.scale);
    const float x = box.x + (box.width - extent.x) * HorizontalFraction(alignment_);
    // Screen y grows upwards, so the fraction from the top is taken off the upper edge: a box from
    // 100 to 150 with 20 of text at 0.5 gives a top of 135 and a bottom of 115.
    const float top = box.y + box.height - (box.height - extent.y) * VerticalFractionFromTop(alignment_);
    return {x, top - extent.y, extent.x, extent.y};
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text_);
    t.Field("alignment", &Text::alignment_);
    t.Field("fontSize", &Text::fontSize_, 1.0f, 1000.0f);
    t.Field("fontStyle", &Text::fontStyle_);
    t.Field("wrap", &Text::wrap_);
    t.Field("bestFit", &Text::bestFit_);
    t.Field("minFontSize", &Text::minFontSize_, 1.0f, 1000.0f);
    t.EntryPointFn<std::string>("SetText", [](Text& x, const std::string& s) { x.SetText(s); });
}

} // namespace engine
