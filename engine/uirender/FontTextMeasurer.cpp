/*
 * Answers size questions by picking a face of the atlas and passing the text to
 * TextLayout::Measure. Only MeasureWrapped hands on a width, so the other two leave lines
 * unwrapped. The atlas is not owned and must outlive the measurer.
 */
#include "engine/uirender/FontTextMeasurer.h"

#include "engine/uirender/TextLayout.h"

namespace engine {

glm::vec2 FontTextMeasurer::Measure(std::string_view utf8, float fontSize) const {
    return TextLayout::Measure(fonts_->GetFont(FontStyle::Normal), utf8, fontSize);
}

glm::vec2 FontTextMeasurer::MeasureInStyle(std::string_view utf8, float fontSize, FontStyle style) const {
    return TextLayout::Measure(fonts_->GetFont(style), utf8, fontSize);
}

glm::vec2 FontTextMeasurer::MeasureWrapped(std::string_view utf8, float fontSize, FontStyle style,
                                           float maxWidth) const {
    return TextLayout::Measure(fonts_->GetFont(style), utf8, fontSize, maxWidth);
}

} // namespace engine
