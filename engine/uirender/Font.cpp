/*
 * Looks up glyphs and kerning: low code points go through a direct table, others through a binary
 * search that needs glyphs_ sorted by code point.
 */
#include "engine/uirender/Font.h"

#include <algorithm>

namespace engine {

const Font::Glyph& Font::Find(char32_t codePoint) const {
    if (codePoint < kDirectCount && !direct_.empty()) {
        // A negative index marks an absent character and selects the fallback glyph.
        const int index = direct_[codePoint];
        return glyphs_[static_cast<std::size_t>(index >= 0 ? index : fallback_)];
    }
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codePoint,
                               [](const Glyph& g, char32_t c) { return g.codePoint < c; });
    if (it != glyphs_.end() && it->codePoint == codePoint)
        return *it;
    return glyphs_[static_cast<std::size_t>(fallback_)];
}

bool Font::Has(char32_t codePoint) const {
    return std::binary_search(glyphs_.begin(), glyphs_.end(), Glyph{codePoint},
                              [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; });
}

float Font::GetKerning(char32_t left, char32_t right) const {
    const auto l = static_cast<int>(left) - kKernFirst;
    const auto r = static_cast<int>(right) - kKernFirst;
    if (l < 0 || r < 0 || l >= kKernCount || r >= kKernCount || kerning_.empty())
        return 0.0f;
    // One row per left character: 'A' (65) then 'V' (86) gives l = 33 and r = 54, so index 33 * 95
    // + 54 = 3189.
    return kerning_[static_cast<std::size_t>(l * kKernCount + r)];
}

} // namespace engine
