/*
 * Turns font files into one distance-field image with metrics, in three stages that share the list
 * of Field records. First each face is loaded and measured and its glyph bitmaps are copied aside;
 * then all rectangles are packed together, as the height is known only afterwards; last the texels
 * are copied to their places and the positions written back into the glyphs. The Field indices tie
 * the stages together, so neither the faces nor their glyph lists may be reordered between them.
 * Errors leave as exceptions, before an atlas is returned.
 */
#include "tools/font_atlas/FontBaker.h"

#include "engine/stb/StbTrueType.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tools {
namespace {

constexpr int kMaxHeight = 4096;
constexpr int kWhiteSide = 8; // texels of the full patch
constexpr int kGap = 1;       // texels between packed rects

// The font info keeps a pointer into bytes, so bytes must stay unchanged for as long as info is
// used, and a copy of this struct would still read the first one's data.
struct LoadedFace {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float emScale = 0.0f; // font units to ems
};

void Load(const FontBaker::Face& face, LoadedFace& out) {
    std::ifstream in(face.path, std::ios::binary);
    if (!in)
        throw std::runtime_error(face.path + ": cannot open the font file");
    out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (out.bytes.size() < 12 || out.bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error(face.path + ": not a TrueType font file");
    const int offset = stbtt_GetFontOffsetForIndex(out.bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&out.info, out.bytes.data(), offset))
        throw std::runtime_error(face.path + ": not a TrueType font file");
    // One over the units per em: with 2048 units, an advance of 1024 becomes 0.5 em.
    out.emScale = stbtt_ScaleForMappingEmToPixels(&out.info, 1.0f);
    if (!(out.emScale > 0.0f))
        throw std::runtime_error(face.path + ": the font has no usable size");
}

struct Field {
    int face = 0, glyph = 0; // indices into the faces and their glyphs
    std::vector<uint8_t> texels;
};

} // namespace

BakedAtlas FontBaker::Bake(const std::vector<Face>& faces, const std::vector<char32_t>& codes, const Settings& settings) {
    if (faces.empty())
        throw std::runtime_error("no font was given");
    std::vector<LoadedFace> loaded(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
        Load(faces[i], loaded[i]);

    BakedAtlas atlas;
    atlas.pixelsPerEm = settings.pixelsPerEm;
    atlas.spread = settings.spread;
    atlas.width = settings.width;
    atlas.fallback = settings.fallback;
    // The atlas has a single fallback for all faces, so one face without the glyph switches every
    // face to '?'.
    for (const LoadedFace& f : loaded)
        if (stbtt_FindGlyphIndex(&f.info, static_cast<int>(atlas.fallback)) == 0)
            atlas.fallback = U'?';

    const float ppem = static_cast<float>(settings.pixelsPerEm);
    // With a spread of 6 this is 21.33 a texel: 3 texels inside the outline give 128 + 64 = 192,
    // and 6 give 256, which is clamped to 255.
    const float distanceScale = 128.0f / static_cast<float>(settings.spread); // field units a texel
    std::vector<Field> fields;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const LoadedFace& f = loaded[i];
        BakedFace face;
        face.style = faces[i].style;
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &lineGap);
        face.ascent = static_cast<float>(ascent) * f.emScale;
        face.descent = static_cast<float>(descent) * f.emScale;
        // Descent is normally negative, so subtracting it adds: 1900, -500 and a gap of 100 give
        // 2500 units.
        face.lineHeight = static_cast<float>(ascent - descent + lineGap) * f.emScale;
        const float scale = f.emScale * ppem;
        for (char32_t code : codes) {
            // Index 0 means no glyph. A space is kept even then, with the metrics of glyph 0. The
            // list follows the order of codes, so it is sorted only when codes are.
            const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(code));
            if (index == 0 && code != U' ')
                continue; // the face lacks it: the fallback stands in
            BakedGlyph glyph;
            glyph.codePoint = code;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
            glyph.advance = static_cast<float>(advance) * f.emScale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&f.info, scale, index, settings.spread, 128, distanceScale, &w, &h,
                                                   &xoff, &yoff);
            // A glyph without an outline, such as a space, gives no field; it stays 0 x 0 yet is
            // still listed below for its advance.
            if (sdf && w > 0 && h > 0) {
                glyph.width = w;
                glyph.height = h;
                glyph.left = static_cast<float>(xoff) / ppem;
                // stb counts yoff downwards from the baseline, hence the sign: -36 at 48 pixels
                // per em puts the top 0.75 em above it.
                glyph.top = static_cast<float>(-yoff) / ppem;
                Field field;
                field.face = static_cast<int>(i);
                // The index this glyph will have once it is pushed below; pushing first would make
                // it one too high.
                field.glyph = static_cast<int>(face.glyphs.size());
                field.texels.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
                fields.push_back(std::move(field));
            }
            if (sdf)
                stbtt_FreeSDF(sdf, nullptr);
            face.glyphs.push_back(glyph);
        }
        int ascii[127] = {};
        for (int c = 32; c < 127; ++c)
            ascii[c] = stbtt_FindGlyphIndex(&f.info, c);
        for (int l = 32; l < 127; ++l)
            for (int r = 32; r < 127; ++r) {
                const int kern = stbtt_GetGlyphKernAdvance(&f.info, ascii[l], ascii[r]);
                if (kern != 0)
                    face.kerning.push_back({static_cast<char32_t>(l), static_cast<char32_t>(r),
                                            static_cast<float>(kern) * f.emScale});
            }
        atlas.faces.push_back(std::move(face));
    }

    // One rect a field, and the white patch last.
    std::vector<stbrp_rect> rects(fields.size() + 1);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const BakedGlyph& g = atlas.faces[static_cast<std::size_t>(fields[k].face)].glyphs[static_cast<std::size_t>(fields[k].glyph)];
        rects[k].id = static_cast<int>(k);
        // The gap widens the packed rect only; the glyph's own size stays without it, and the copy
        // at the end relies on that.
        rects[k].w = g.width + kGap;
        rects[k].h = g.height + kGap;
    }
    rects.back().id = static_cast<int>(fields.size());
    rects.back().w = rects.back().h = kWhiteSide + kGap;
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(settings.width));
    stbrp_context context;
    stbrp_init_target(&context, settings.width, kMaxHeight, nodes.data(), settings.width);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
        throw std::runtime_error("the glyphs do not fit a " + std::to_string(settings.width) + " x " +
                                 std::to_string(kMaxHeight) + " image at " + std::to_string(settings.pixelsPerEm) +
                                 " pixels per em");
    int height = 0;
    for (const stbrp_rect& r : rects)
        height = std::max(height, r.y + r.h);
    // Rounded up to a multiple of 4: 301 becomes 304, 300 stays.
    atlas.height = (height + 3) / 4 * 4;
    // Zero is the value far outside an outline, so gaps and unused space read as empty.
    atlas.field.assign(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height), 0);
    for (const stbrp_rect& r : rects) {
        const std::size_t k = static_cast<std::size_t>(r.id);
        if (k == fields.size()) {
            atlas.white = {r.x, r.y, kWhiteSide, kWhiteSide};
            for (int y = 0; y < kWhiteSide; ++y)
                std::memset(&atlas.field[static_cast<std::size_t>(r.y + y) * static_cast<std::size_t>(atlas.width) +
                                         static_cast<std::size_t>(r.x)],
                            255, kWhiteSide);
            continue;
        }
        BakedGlyph& g = atlas.faces[static_cast<std::size_t>(fields[k].face)].glyphs[static_cast<std::size_t>(fields[k].glyph)];
        g.x = r.x;
        g.y = r.y;
        for (int y = 0; y < g.height; ++y)
            std::memcpy(&atlas.field[static_cast<std::size_t>(r.y + y) * static_cast<std::size_t>(atlas.width) +
                                     static_cast<std::size_t>(r.x)],
                        &fields[k].texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width)],
                        static_cast<std::size_t>(g.width));
    }
    return atlas;
}

} // namespace tools
