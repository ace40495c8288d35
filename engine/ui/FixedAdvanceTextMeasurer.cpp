/*
 * Measures text by arithmetic alone: TextLines splits it into lines using one constant advance,
 * the widest line gives the width and the number of lines the height.
 */
#include "engine/ui/FixedAdvanceTextMeasurer.h"

#include "engine/core/Utf16.h"
#include "engine/ui/TextLines.h"

#include <algorithm>

namespace engine {

// NextCodePoint moves i forward, so each pass consumes one character; empty text gives 0.
int FixedAdvanceTextMeasurer::CountCodePoints(std::string_view utf8) {
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); NextCodePoint(utf8, i))
        ++count;
    return count;
}

glm::vec2 FixedAdvanceTextMeasurer::Measure(std::string_view utf8, float fontSize) const {
    return MeasureWrapped(utf8, fontSize, FontStyle::Normal, 0.0f);
}

glm::vec2 FixedAdvanceTextMeasurer::MeasureWrapped(std::string_view utf8, float fontSize, FontStyle,
                                                   float maxWidth) const {
    if (utf8.empty() || fontSize <= 0.0f)
        return {0.0f, 0.0f};
    float widest = 0.0f;
    const float step = advance_ * fontSize;
    const int lines = TextLines::ForEach(
        utf8, maxWidth, [step](char32_t, char32_t) { return step; },
        [&widest](const TextLines::Line& line) { widest = std::max(widest, line.width); });
    // With the default fractions and font size 20, two lines, the longer of three letters, measure
    // 3 * 10 = 30 by 2 * 24 = 48.
    return {widest, static_cast<float>(lines) * lineHeight_ * fontSize};
}

} // namespace engine
