/*
 * Measures labels and turns them into quads. Both paths break lines through TextLines::ForEach
 * with the same EmAdvance, so equal widths in ems break alike. Append runs it twice, first to
 * count the lines, which the vertical placement needs, and then to place the glyphs.
 */
#include "engine/uirender/TextLayout.h"

#include "engine/core/Utf16.h"
#include "engine/ui/TextLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {
// The pen's move for c after previous, in ems.
struct EmAdvance {
    const Font* font;
    float operator()(char32_t previous, char32_t c) const { return font->Find(c).advance + font->GetKerning(previous, c); }
};
} // namespace

glm::vec2 TextLayout::Measure(const Font& font, std::string_view utf8, float fontSize, float maxWidth) {
    if (utf8.empty() || fontSize <= 0.0f)
        return {0.0f, 0.0f};
    float widest = 0.0f;
    // Lines are broken in ems, so the limit is divided by the font size: 200 units at size 20 are
    // 10 ems. A limit of 0 means no wrapping.
    const int lines = TextLines::ForEach(utf8, maxWidth > 0.0f ? maxWidth / fontSize : 0.0f, EmAdvance{&font},
                                         [&widest](const TextLines::Line& line) { widest = std::max(widest, line.width); });
    return {widest * fontSize, static_cast<float>(lines) * font.GetLineHeight() * fontSize};
}

int TextLayout::Append(SpriteBatch& batch, const Font& font, std::string_view utf8, float fontSize,
                       glm::vec2 scale, const Rect& box, Alignment alignment, glm::vec4 color, bool wrap) {
    if (utf8.empty() || fontSize <= 0.0f)
        return 0;
    // A negative scale gives the same size as its positive twin, so mirrored labels are laid out
    // alike.
    const glm::vec2 size = fontSize * glm::abs(scale); // pixels per em on each axis
    if (size.x <= 0.0f || size.y <= 0.0f)
        return 0;
    const float maxWidth = wrap ? box.width / size.x : 0.0f; // ems
    const EmAdvance advance{&font};
    const int lines = TextLines::ForEach(utf8, maxWidth, advance, [](const TextLines::Line&) {});
    const float lineHeight = font.GetLineHeight() * size.y;
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    // y grows upwards here. A block 20 high in a box from 100 to 160, at a fraction of 0.5, has
    // its top at 160 - 40 * 0.5 = 140.
    const float top = box.y + box.height - (box.height - blockHeight) * VerticalFractionFromTop(alignment);
    const float across = HorizontalFraction(alignment);
    int quads = 0;
    int line = 0;
    TextLines::ForEach(utf8, maxWidth, advance, [&](const TextLines::Line& l) {
        float pen = std::round(box.x + (box.width - l.width * size.x) * across);
        const float baseline =
            std::round(top - font.GetAscent() * size.y - static_cast<float>(line) * lineHeight);
        ++line;
        char32_t previous = 0;
        // NextCodePoint moves i on, so the loop has no step of its own.
        for (std::size_t i = l.begin; i < l.end;) {
            const char32_t c = TextLines::Displayed(NextCodePoint(utf8, i));
            // Skipped before `previous` changes, so the characters on either side still kern as a
            // pair.
            if (c == U'\r')
                continue;
            const Font::Glyph& g = font.Find(c);
            // The kerning has to move the pen before the quad is placed, and the advance after it.
            pen += font.GetKerning(previous, c) * size.x;
            if (g.HasQuad()) {
                batch.AddRect({pen + g.min.x * size.x, baseline + g.min.y * size.y},
                              {pen + g.max.x * size.x, baseline + g.max.y * size.y}, g.uv, color);
                ++quads;
            }
            pen += g.advance * size.x;
            previous = c;
        }
    });
    return quads;
}

} // namespace engine
