#pragma once
// Measures labels with the real fonts of a FontAtlas (advances and kerning of each face), so that
// layout sizes labels as they are drawn. Give it to the CanvasSystem (the UiRenderer does when it
// gets its fonts).
#include "engine/ui/TextMeasurer.h"
#include "engine/uirender/FontAtlas.h"

namespace engine {

class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(const FontAtlas& fonts) : fonts_(&fonts) {}

    glm::vec2 Measure(std::string_view utf8, float fontSize) const override; // the regular face
    glm::vec2 MeasureInStyle(std::string_view utf8, float fontSize, FontStyle style) const override;
    glm::vec2 MeasureWrapped(std::string_view utf8, float fontSize, FontStyle style, float maxWidth) const override;

private:
    const FontAtlas* fonts_;
};

} // namespace engine
