#pragma once
// A text label: UTF-8 text drawn in its rect at a font size, placed by one of nine alignments.
// No wrapping: lines break only at '\n'. Its preferred size is the measured text (see
// CanvasSystem::GetTextMeasurer), so a content-size fitter or a layout group can size to it.
//
//   auto* label = box->AddComponent<engine::Text>();
//   label->SetText("A");
//   label->SetAlignment(engine::Alignment::MiddleCenter);
//   label->SetFontSize(72.0f);
//   label->SetFontStyle(engine::FontStyle::Bold);
#include "engine/ui/Alignment.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class Text final : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text); // a change rebuilds the layout around the label
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style); // a change rebuilds the layout around the label

    glm::vec2 Measure() const;      // the text's extent in canvas units
    Rect GetTextScreenRect() const; // where the aligned block of text lies on the screen

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float GetMinSize(int) const override { return 0.0f; }
    float GetPreferredSize(int axis) const override { return Measure()[axis == 0 ? 0 : 1]; }
    float GetFlexibleSize(int) const override { return -1.0f; }

private:
    friend class UiReflection; // declares the stored fields for scene files
    void MarkLayoutDirty();

    std::string text_;
    Alignment alignment_ = Alignment::UpperLeft;
    float fontSize_ = 36.0f;
    FontStyle fontStyle_ = FontStyle::Normal;
};

} // namespace engine
