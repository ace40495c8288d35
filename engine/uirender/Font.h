#pragma once
// One face of a FontAtlas: its line metrics, its glyphs (where each lies in the atlas texture and
// where it sits around the pen) and the kerning of printable ASCII pairs. Sizes are in ems
// (multiply by the font size), y upwards from the baseline.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Font {
public:
    struct Glyph {
        char32_t codePoint = 0;
        glm::vec4 uv{0.0f};   // u0, v0 (bottom), u1, v1 (top) in the atlas texture
        glm::vec2 min{0.0f};  // lower-left corner of its quad from the pen, ems
        glm::vec2 max{0.0f};  // upper-right corner
        float advance = 0.0f; // pen movement, ems
        bool HasQuad() const { return max.x > min.x && max.y > min.y; }
    };

    float GetAscent() const { return ascent_; }         // above the baseline, ems
    float GetDescent() const { return descent_; }       // below it, ems, negative
    float GetLineHeight() const { return lineHeight_; } // baseline to baseline, ems

    // The glyph of a code point; characters the face lacks draw as the atlas's fallback glyph.
    const Glyph& Find(char32_t codePoint) const;
    bool Has(char32_t codePoint) const;
    float GetKerning(char32_t left, char32_t right) const; // ems, 0 outside printable ASCII
    int GetGlyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    friend class FontFaceReader;                    // fills it while reading the atlas
    static constexpr char32_t kDirectCount = 0x100; // code points below this are looked up directly
    static constexpr int kKernFirst = 32, kKernCount = 95;

    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::vector<Glyph> glyphs_;  // every baked glyph, sorted by code point
    std::vector<int> direct_;    // kDirectCount indices into glyphs_, -1 when absent
    std::vector<float> kerning_; // kKernCount * kKernCount
    int fallback_ = 0;           // index of the fallback glyph
};

} // namespace engine
