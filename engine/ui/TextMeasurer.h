#pragma once
// How big a label's text is: the UI renderer's fonts measure it (engine/uirender's
// FontTextMeasurer); until they are there, a FixedAdvanceTextMeasurer stands in. Both break lines
// by the rules of TextLines.
#include "engine/ui/FontStyle.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The extent of UTF-8 text at a font size, in the same units as the size; lines break at '\n'
    // (see TextLines: a tab measures as a space).
    virtual glm::vec2 Measure(std::string_view utf8, float fontSize) const = 0;
    // The same in a given face; measurers with one face measure every style alike.
    virtual glm::vec2 MeasureInStyle(std::string_view utf8, float fontSize, FontStyle) const {
        return Measure(utf8, fontSize);
    }
    // The same with lines also broken to fit maxWidth (the size's units; <= 0: no width). A
    // measurer that cannot break lines measures the text unbroken.
    virtual glm::vec2 MeasureWrapped(std::string_view utf8, float fontSize, FontStyle style, float maxWidth) const {
        (void)maxWidth;
        return MeasureInStyle(utf8, fontSize, style);
    }
};

} // namespace engine
