#include "engine/uirender/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {
// The width (ems) of the line starting at `i`, which ends before '\n' or at the end; `end` is
// set to where the line stops.
float LineWidth(const Font& font, std::string_view s, std::size_t i, std::size_t& end) {
    float width = 0.0f;
    char32_t previous = 0;
    while (i < s.size() && s[i] != '\n') {
        const char32_t c = TextLayout::NextCodePoint(s, i);
        if (c == U'\r')
            continue;
        width += font.Find(c).advance + font.GetKerning(previous, c);
        previous = c;
    }
    end = i;
    return width;
}
} // namespace

char32_t TextLayout::NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t c = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
    }
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<uint8_t>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(length);
    return c;
}

glm::vec2 TextLayout::Measure(const Font& font, std::string_view utf8, float fontSize) {
    if (utf8.empty())
        return {0.0f, 0.0f};
    float widest = 0.0f;
    int lines = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t end = 0;
        widest = std::max(widest, LineWidth(font, utf8, i, end));
        ++lines;
        if (end >= utf8.size())
            break;
        i = end + 1; // past the '\n'
    }
    return {widest * fontSize, static_cast<float>(lines) * font.GetLineHeight() * fontSize};
}

int TextLayout::Append(SpriteBatch& batch, const Font& font, std::string_view utf8, float fontSize,
                       glm::vec2 scale, const Rect& box, Alignment alignment, glm::vec4 color) {
    if (utf8.empty() || fontSize <= 0.0f)
        return 0;
    const glm::vec2 size = fontSize * glm::abs(scale); // pixels per em on each axis
    if (size.x <= 0.0f || size.y <= 0.0f)
        return 0;
    int lines = 1;
    for (char c : utf8)
        lines += c == '\n' ? 1 : 0;
    const float lineHeight = font.GetLineHeight() * size.y;
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    const float top = box.y + box.height - (box.height - blockHeight) * VerticalFractionFromTop(alignment);
    const float across = HorizontalFraction(alignment);
    int quads = 0;
    std::size_t i = 0;
    for (int line = 0; line < lines; ++line) {
        std::size_t end = 0;
        const float width = LineWidth(font, utf8, i, end) * size.x;
        float pen = std::round(box.x + (box.width - width) * across);
        const float baseline =
            std::round(top - font.GetAscent() * size.y - static_cast<float>(line) * lineHeight);
        char32_t previous = 0;
        while (i < end) {
            const char32_t c = NextCodePoint(utf8, i);
            if (c == U'\r')
                continue;
            const Font::Glyph& g = font.Find(c);
            pen += font.GetKerning(previous, c) * size.x;
            if (g.HasQuad()) {
                batch.AddRect({pen + g.min.x * size.x, baseline + g.min.y * size.y},
                              {pen + g.max.x * size.x, baseline + g.max.y * size.y}, g.uv, color);
                ++quads;
            }
            pen += g.advance * size.x;
            previous = c;
        }
        i = end + 1;
    }
    return quads;
}

} // namespace engine
