#pragma once
// A text label: UTF-8 text drawn in its rect at a font size, placed by one of nine alignments.
// Lines break at '\n' and, when it wraps, before a word that would cross the rect's right edge
// (TextLines; a tab shows as a space). With best fit the text is drawn at the largest size from
// its font size down to its minimum at which the (wrapped) block fits the rect (a bounded search:
// a few dozen measures, however large the size). Stored font sizes lie in 1 to 1000. Its preferred
// width is the unbroken text's, its preferred height the drawn block's (see
// CanvasSystem::GetTextMeasurer), so a content-size fitter or a layout group can size to it; the
// measure is kept until the text, its size or style, its wrap width or the measurer changes.
//
//   auto* label = box->AddComponent<engine::Text>();
//   label->SetText("A");
//   label->SetAlignment(engine::Alignment::MiddleCenter);
//   label->SetFontSize(72.0f);
//   label->SetFontStyle(engine::FontStyle::Bold);
//   details->SetWrap(true);                 // a paragraph inside its rect
//   details->SetBestFit(true, 28.0f);       // and smaller, down to 28, rather than spill out
#include "engine/ui/Alignment.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

template <class T>
class TypeBuilder;

class Text final : public Graphic, public ILayoutElement {
public:
    static void Reflect(TypeBuilder<Text>& t); // its stored fields and entry points (Text.cpp)
    const std::string& GetText() const { return text_; }
    void SetText(std::string text); // a change rebuilds the layout around the label
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style); // a change rebuilds the layout around the label
    bool GetWrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool GetBestFit() const { return bestFit_; }
    float GetMinFontSize() const { return minFontSize_; }
    void SetBestFit(bool bestFit, float minFontSize);

    // The size the text is drawn at: the font size, or with best fit the largest whole size down
    // to the minimum at which it fits the rect (the minimum when nothing fits), found by a binary
    // search over the whole sizes (as the fit grows with the size, but for a wrap's steps).
    float GetDrawnFontSize() const;
    // The width lines are broken to, in canvas units: the rect's when wrapping, else 0 (none).
    float GetWrapWidth() const;
    glm::vec2 Measure() const;      // the drawn text's extent in canvas units (measured once per change)
    Rect GetTextScreenRect() const; // where the aligned block of text lies on the screen

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float GetMinSize(int) const override { return 0.0f; }
    float GetPreferredSize(int axis) const override;
    float GetFlexibleSize(int) const override { return -1.0f; }

private:
    friend class UiReflection; // declares the stored fields for scene files
    void MarkLayoutDirty();    // also forgets the measured extent
    glm::vec2 MeasureAt(float size, float wrapWidth) const;

    // The extent measured last, at the drawn size and wrap width, for the measurer (by version) it
    // came from; 0: none yet. A label is measured when one of those changes, not every frame.
    mutable glm::vec2 measured_{0.0f};
    mutable uint64_t measuredWith_ = 0;
    mutable float measuredAt_ = 0.0f;
    mutable float measuredWrap_ = 0.0f;

    std::string text_;
    Alignment alignment_ = Alignment::UpperLeft;
    float fontSize_ = 36.0f;
    FontStyle fontStyle_ = FontStyle::Normal;
    bool wrap_ = false;
    bool bestFit_ = false;
    float minFontSize_ = 10.0f;

    // The last best fit found, for as long as nothing it depends on changes.
    struct FitCache {
        std::string text;
        glm::vec2 rect{-1.0f};
        float fontSize = -1.0f, minFontSize = -1.0f;
        FontStyle style = FontStyle::Normal;
        bool wrap = false;
        const void* measurer = nullptr;
        float result = 0.0f;
    };
    mutable FitCache fit_;
};

} // namespace engine
