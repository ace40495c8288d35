#include "engine/uirender/FontAtlas.h"

#include "engine/assets/FileSystem.h"

#include "engine/stb/Stb.h"
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// The characters every face is baked with.
struct CodeRange {
    char32_t first, last;
};
constexpr CodeRange kRanges[] = {
    {0x20, 0x7E},     // printable ASCII
    {0xA0, 0xFF},     // Latin-1 supplement
    {0x2013, 0x2014}, // en and em dash
    {0x2018, 0x201E}, // quotes
    {0x2022, 0x2022}, // bullet
    {0x2026, 0x2026}, // ellipsis
    {0x2039, 0x203A}, // single angle quotes
    {0x2190, 0x2193}, // arrows
    {0x2713, 0x2713}, // check mark
    {0x266A, 0x266B}, // note signs
};

constexpr int kWhiteRows = 4; // rows of the texture's top kept for the white patch
constexpr int kPadding = 2;   // texels between glyphs, so that scaled drawing never bleeds

std::vector<int> AllCodePoints() {
    std::vector<int> all;
    for (const CodeRange& r : kRanges)
        for (char32_t c = r.first; c <= r.last; ++c)
            all.push_back(static_cast<int>(c));
    return all;
}

struct Face {
    stbtt_fontinfo info;
    float emScale = 0.0f; // font units to ems
};

bool InitFace(const FontAtlas::Source& source, Face& face, std::string& error) {
    const std::vector<uint8_t>& b = source.bytes;
    if (b.size() < 12 || b.size() > static_cast<std::size_t>(INT_MAX)) {
        error = source.name + ": not a TrueType font file";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(b.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face.info, b.data(), offset)) {
        error = source.name + ": not a TrueType font file";
        return false;
    }
    face.emScale = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
    if (!(face.emScale > 0.0f)) {
        error = source.name + ": the font has no usable size";
        return false;
    }
    return true;
}

// Packs every face into a width x height alpha image below the white rows; false when they do not fit.
bool Pack(std::vector<FontAtlas::Source>& sources, const std::vector<int>& codes, int width, int height,
          int pixelsPerEm, std::vector<uint8_t>& alpha, std::vector<std::vector<stbtt_packedchar>>& packed) {
    alpha.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(
            &pc, alpha.data() + static_cast<std::size_t>(kWhiteRows) * static_cast<std::size_t>(width), width,
            height - kWhiteRows, width, kPadding, nullptr))
        return false;
    stbtt_PackSetOversampling(&pc, 1, 1);
    bool ok = true;
    packed.assign(sources.size(), {});
    for (std::size_t i = 0; i < sources.size() && ok; ++i) {
        packed[i].resize(codes.size());
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelsPerEm));
        range.array_of_unicode_codepoints = const_cast<int*>(codes.data());
        range.num_chars = static_cast<int>(codes.size());
        range.chardata_for_range = packed[i].data();
        ok = stbtt_PackFontRanges(&pc, sources[i].bytes.data(), 0, &range, 1) != 0;
    }
    stbtt_PackEnd(&pc);
    return ok;
}

} // namespace

std::unique_ptr<FontAtlas> FontAtlas::Bake(std::vector<Source> sources, std::string& error, int pixelsPerEm) {
    if (sources.empty()) {
        error = "no font was given";
        return nullptr;
    }
    pixelsPerEm = std::clamp(pixelsPerEm, 8, 256);
    std::vector<Face> faces(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (!InitFace(sources[i], faces[i], error))
            return nullptr;

    const std::vector<int> codes = AllCodePoints();
    std::vector<uint8_t> alpha;
    std::vector<std::vector<stbtt_packedchar>> packed;
    static constexpr int kSizes[][2] = {{512, 512},   {1024, 512},  {1024, 1024},
                                        {2048, 1024}, {2048, 2048}, {4096, 2048}};
    // Texture sizes too small for the glyphs' total area are not tried (a failed try rasterises
    // every glyph that fitted).
    double area = 0.0;
    for (const Face& face : faces) {
        const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(pixelsPerEm));
        for (int code : codes) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(&face.info, code, scale, scale, &x0, &y0, &x1, &y1);
            area += static_cast<double>(x1 - x0 + kPadding) * static_cast<double>(y1 - y0 + kPadding);
        }
    }
    int width = 0, height = 0;
    for (const auto& size : kSizes) {
        if (static_cast<double>(size[0]) * static_cast<double>(size[1] - kWhiteRows) < area)
            continue;
        if (Pack(sources, codes, size[0], size[1], pixelsPerEm, alpha, packed)) {
            width = size[0];
            height = size[1];
            break;
        }
    }
    if (width == 0) {
        error =
            "the fonts do not fit a 4096 x 2048 texture at " + std::to_string(pixelsPerEm) + " pixels per em";
        return nullptr;
    }

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->pixelsPerEm_ = pixelsPerEm;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float px = 1.0f / static_cast<float>(pixelsPerEm);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Font font;
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&faces[i].info, &ascent, &descent, &lineGap);
        font.ascent_ = static_cast<float>(ascent) * faces[i].emScale;
        font.descent_ = static_cast<float>(descent) * faces[i].emScale;
        font.lineHeight_ = static_cast<float>(ascent - descent + lineGap) * faces[i].emScale;
        font.glyphs_.reserve(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const auto code = static_cast<char32_t>(codes[k]);
            if (code != U' ' && stbtt_FindGlyphIndex(&faces[i].info, codes[k]) == 0)
                continue; // the face lacks it: the fallback stands in
            const stbtt_packedchar& p = packed[i][k];
            Font::Glyph g;
            g.codePoint = code;
            const float top = static_cast<float>(p.y0 + kWhiteRows),
                        bottom = static_cast<float>(p.y1 + kWhiteRows);
            g.uv = {static_cast<float>(p.x0) / w, 1.0f - bottom / h, static_cast<float>(p.x1) / w,
                    1.0f - top / h};
            // Packed offsets are pixels at the bake size with y downwards; the quad spans exactly
            // the glyph's texels.
            g.min = {p.xoff * px, -(p.yoff + static_cast<float>(p.y1 - p.y0)) * px};
            g.max = {(p.xoff + static_cast<float>(p.x1 - p.x0)) * px, -p.yoff * px};
            g.advance = p.xadvance * px;
            font.glyphs_.push_back(g);
        }
        std::sort(font.glyphs_.begin(), font.glyphs_.end(),
                  [](const Font::Glyph& a, const Font::Glyph& b) { return a.codePoint < b.codePoint; });
        font.direct_.assign(Font::kDirectCount, -1);
        for (std::size_t k = 0; k < font.glyphs_.size(); ++k) {
            if (font.glyphs_[k].codePoint < Font::kDirectCount)
                font.direct_[font.glyphs_[k].codePoint] = static_cast<int>(k);
        }
        font.fallback_ = std::max(font.direct_[U'?'], 0);
        font.kerning_.assign(static_cast<std::size_t>(Font::kKernCount * Font::kKernCount), 0.0f);
        for (int l = 0; l < Font::kKernCount; ++l) {
            const int left = stbtt_FindGlyphIndex(&faces[i].info, Font::kKernFirst + l);
            for (int r = 0; r < Font::kKernCount; ++r) {
                const int right = stbtt_FindGlyphIndex(&faces[i].info, Font::kKernFirst + r);
                const int kern = stbtt_GetGlyphKernAdvance(&faces[i].info, left, right);
                font.kerning_[static_cast<std::size_t>(l * Font::kKernCount + r)] =
                    static_cast<float>(kern) * faces[i].emScale;
            }
        }
        atlas->fonts_.push_back(std::move(font));
    }
    int regular = 0, bold = -1;
    for (std::size_t i = sources.size(); i-- > 0;) {
        if (sources[i].style == FontStyle::Normal)
            regular = static_cast<int>(i);
        else if (sources[i].style == FontStyle::Bold)
            bold = static_cast<int>(i);
    }
    atlas->styleFont_[static_cast<int>(FontStyle::Normal)] = regular;
    atlas->styleFont_[static_cast<int>(FontStyle::Bold)] = bold >= 0 ? bold : regular;

    // White glyph coverage as alpha; the patch of the top rows is opaque white for plain rectangles.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i)
        rgba[i * 4 + 3] = alpha[i];
    for (int y = 0; y < kWhiteRows; ++y)
        for (int x = 0; x < kWhiteRows; ++x)
            rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                     4 +
                 3] = 255;
    atlas->whiteUv_ = {1.0f / w, 1.0f - 3.0f / h, 3.0f / w, 1.0f - 1.0f / h};
    atlas->texture_ = Texture2D::FromTopDownPixels(width, height, rgba, "Font atlas");
    return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::LoadFiles(const std::string& regularPath, const std::string& boldPath,
                                                std::string& error, int pixelsPerEm) {
    std::vector<Source> sources;
    sources.push_back({FontStyle::Normal, {}, regularPath});
    if (!boldPath.empty())
        sources.push_back({FontStyle::Bold, {}, boldPath});
    for (Source& s : sources) {
        std::string why;
        if (!ReadWholeFile(s.name, s.bytes, why)) {
            error = "cannot read a font: " + why;
            return nullptr;
        }
    }
    return Bake(std::move(sources), error, pixelsPerEm);
}

const Font& FontAtlas::GetFont(FontStyle style) const {
    const int i = static_cast<int>(style);
    return fonts_[static_cast<std::size_t>(styleFont_[i >= 0 && i < 2 ? i : 0])];
}

} // namespace engine
