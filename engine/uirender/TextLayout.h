#pragma once
// Where the glyphs of a label go: lines broken at '\n' and, wrapped, to the rect's width (by the
// rules of TextLines: a tab is a space), each line placed in the label's rect by its alignment
// (left, centre, right; the block of lines top, middle, bottom), baselines and line starts on
// whole pixels, pairs of printable ASCII kerned. Invalid UTF-8 bytes draw as the font's stand-in
// glyph. No allocation.
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"
#include "engine/uirender/Font.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>

namespace engine {

class TextLayout {
public:
    // The extent of the text at a font size (ems times the size): the widest line by the lines'
    // height, lines broken to maxWidth (the size's units) when it is positive.
    static glm::vec2 Measure(const Font& font, std::string_view utf8, float fontSize, float maxWidth = 0.0f);

    // The lines' quads, for glyphs `fontSize` units high drawn at `scale` pixels per unit, into
    // `box` (pixels), broken to the box's width when `wrap`; returns the number of quads added.
    static int Append(SpriteBatch& batch, const Font& font, std::string_view utf8, float fontSize,
                      glm::vec2 scale, const Rect& box, Alignment alignment, glm::vec4 color,
                      bool wrap = false);
};

} // namespace engine
