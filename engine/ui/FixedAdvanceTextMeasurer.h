#pragma once
// A stand-in font: every character (code point) advances by the same fraction of the font size,
// and every line is the same fraction of it high. Invalid UTF-8 bytes count as one character each;
// a tab is a space, '\r' nothing. Lines break at '\n' and, wrapped, by the rules of TextLines.
#include "engine/ui/TextMeasurer.h"

namespace engine {

class FixedAdvanceTextMeasurer final : public TextMeasurer {
public:
    explicit FixedAdvanceTextMeasurer(float advance = 0.5f, float lineHeight = 1.2f)
        : advance_(advance), lineHeight_(lineHeight) {}

    glm::vec2 Measure(std::string_view utf8, float fontSize) const override;
    glm::vec2 MeasureWrapped(std::string_view utf8, float fontSize, FontStyle style, float maxWidth) const override;
    static int CountCodePoints(std::string_view utf8); // on one line: '\n' counts as a character

private:
    float advance_;
    float lineHeight_;
};

} // namespace engine
