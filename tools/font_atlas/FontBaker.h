#pragma once
// Bakes TrueType faces into one signed-distance-field atlas (stb_truetype's distance fields,
// packed by stb_rect_pack): each glyph's field with `spread` texels of margin, the outline at
// 128, 255 from `spread` texels inside, 0 from `spread` outside; a patch of 255 for plain
// rectangles; each face's metrics in ems, and the kerning of printable ASCII pairs. The fonts
// are trusted (Debian's packages, given by the build): stb_truetype is not meant for others.
//
//   auto atlas = tools::FontBaker::Bake({{"regular", "DejaVuSans.ttf"}, {"bold", "DejaVuSans-Bold.ttf"}},
//                                       tools::GlyphSet::Collect("content"), {});
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct BakedGlyph {
    char32_t codePoint = 0;
    int x = 0, y = 0, width = 0, height = 0; // texels from the image's top-left; 0 x 0 draws nothing
    float left = 0.0f, top = 0.0f;           // the rect's top-left corner from the pen, ems, y up
    float advance = 0.0f;                    // ems
};

struct KerningPair {
    char32_t left, right;
    float ems;
};

struct BakedFace {
    std::string style; // "regular", "bold"
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
    std::vector<BakedGlyph> glyphs; // sorted by code point; characters the face lacks are left out
    std::vector<KerningPair> kerning;
};

struct BakedAtlas {
    int width = 0, height = 0;
    int pixelsPerEm = 0, spread = 0;
    std::array<int, 4> white{}; // x, y, w, h of the full patch
    char32_t fallback = U'?';
    std::vector<uint8_t> field; // width * height, the top row first
    std::vector<BakedFace> faces;
};

class FontBaker {
public:
    struct Face {
        std::string style;
        std::string path; // a TrueType file
    };
    struct Settings {
        int pixelsPerEm = 48;
        int spread = 6;   // texels
        int width = 512;  // of the image; its height is what the glyphs take
        char32_t fallback = U'\uFFFD'; // '?' where a face lacks it
    };

    // Throws std::runtime_error naming the font file that cannot be read or used, or saying that
    // the glyphs do not fit.
    static BakedAtlas Bake(const std::vector<Face>& faces, const std::vector<char32_t>& codes, const Settings& settings);
};

} // namespace tools
