#pragma once
// How a label's text falls into lines, for the measurers and the renderer alike: a line ends at
// every '\n' and, when a width is given, before the word that would run past it; a word wider
// than the whole width is broken between characters. The spaces where a line was broken are left
// out; a tab counts as a space and '\r' as nothing. Widths come from the caller, so the stand-in
// measurer and the real fonts break the same text by the same rules.
//
//   engine::TextLines::ForEach(text, 900.0f,
//       [&](char32_t previous, char32_t c) { return Advance(previous, c); },   // previous: 0 at a line's start
//       [&](const engine::TextLines::Line& line) { ... text.substr(line.begin, line.end - line.begin) ... });
//
// No allocation.
#include "engine/core/Utf16.h"

#include <cstddef>
#include <string_view>

namespace engine {

class TextLines {
public:
    struct Line {
        std::size_t begin = 0; // bytes of the text: [begin, end)
        std::size_t end = 0;
        float width = 0.0f;    // the sum of the advances of its characters
    };

    // What a character is drawn and measured as: a tab as a space.
    static constexpr char32_t Displayed(char32_t c) { return c == U'\t' ? U' ' : c; }

    // Calls onLine for every line, in order, and returns how many there were (an empty text has
    // one empty line). maxWidth <= 0: lines break at '\n' only.
    template <class Advance, class OnLine>
    static int ForEach(std::string_view text, float maxWidth, Advance&& advance, OnLine&& onLine) {
        int lines = 0;
        std::size_t pos = 0;
        while (true) {
            const std::size_t lineStart = pos;
            float width = 0.0f;
            char32_t previous = 0;
            bool hasWord = false;                    // a character other than a space was placed
            std::size_t breakAt = std::string_view::npos; // where the spaces after the last word begin
            float widthAtBreak = 0.0f;
            std::size_t i = pos;
            while (true) {
                if (i >= text.size() || text[i] == '\n') {
                    onLine(Line{lineStart, i, width});
                    ++lines;
                    if (i >= text.size())
                        return lines;
                    pos = i + 1;
                    break;
                }
                std::size_t next = i;
                const char32_t c = Displayed(NextCodePoint(text, next));
                if (c == U'\r') {
                    i = next;
                    continue;
                }
                const float w = advance(previous, c);
                if (maxWidth > 0.0f && c != U' ' && width + w > maxWidth && i > lineStart) {
                    if (breakAt != std::string_view::npos) {
                        onLine(Line{lineStart, breakAt, widthAtBreak});
                        pos = SkipSpaces(text, breakAt);
                    } else { // one word wider than the line: broken where it overflows
                        onLine(Line{lineStart, i, width});
                        pos = i;
                    }
                    ++lines;
                    break;
                }
                if (c == U' ') {
                    if (hasWord && previous != U' ') {
                        breakAt = i;
                        widthAtBreak = width;
                    }
                } else {
                    hasWord = true;
                }
                width += w;
                previous = c;
                i = next;
            }
        }
    }

private:
    static std::size_t SkipSpaces(std::string_view text, std::size_t i) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        return i;
    }
};

} // namespace engine
