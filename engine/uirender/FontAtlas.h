#pragma once
// The UI's fonts: a signed-distance-field atlas made at content build (melodex-font-atlas, from
// the TrueType faces of Debian's fonts-dejavu-core) and read here, so that the game reads no
// TrueType file. One texture holds every glyph of both faces (regular and bold) and a patch of
// full coverage for plain rectangles, so that all text of a frame and the plain boxes share one
// texture and batch together. Each texel's alpha is the distance to the glyph's outline: 0.5 on
// it, more inside, 0 at `spread` texels outside or further; drawn through a sprite batch with
// `distanceField` set, edges stay sharp at any size and scale.
//
//   std::string error;
//   auto fonts = engine::FontAtlas::LoadFiles("content/fonts/ui_font.json", "content/fonts/ui_font.png", error);
//   if (!fonts) engine::Log::Error(error);        // "content/fonts/ui_font.json: faces.bold.glyphs[3]: ..."
//   const engine::Font& bold = fonts->GetFont(engine::FontStyle::Bold);
//
// The metrics file (JSON; lengths in ems unless named otherwise, y upwards from the baseline):
//
//   { "format": "melodex-font-atlas", "version": 1,
//     "width": 512, "height": 384,            the image's size in texels (it must match the PNG)
//     "pixelsPerEm": 48, "spread": 6,          the bake size, and the distance (texels) from the
//                                              outline to where the field reaches 0
//     "white": [x, y, w, h],                   texels (from the top-left) of full coverage
//     "fallback": 65533,                       the glyph drawn for characters a face lacks
//     "faces": { "regular": FACE, "bold": FACE } }   regular is required; bold falls back on it
//   FACE: { "ascent": a, "descent": d, "lineHeight": h,
//           "glyphs": [[codePoint, x, y, w, h, left, top, advance], ...],
//           "kerning": [[left, right, ems], ...] }
//
// A glyph's rect (x, y, w, h) is in texels from the image's top-left corner (w = h = 0 for one
// with nothing to draw, such as the space); left and top place the rect's top-left corner from
// the pen on the baseline. Kerning pairs are printable ASCII. Anything else (a missing or
// mistyped field, a number out of its range, a rect outside the image, a code point twice or not
// one, a face without the fallback glyph) refuses the atlas with one error naming the file and
// the place. The image is an 8-bit PNG, its red channel the field (a grey PNG decodes so).
#include "engine/assets/FileSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontStyle.h"
#include "engine/uirender/Font.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextureData;

class FontAtlas {
public:
    static constexpr const char* kFormat = "melodex-font-atlas";
    static constexpr int kVersion = 1;
    static constexpr int kMaxSide = 4096; // texels a side
    static constexpr int kMaxGlyphs = 8192; // a face

    // The atlas of a metrics file and its decoded image; nullptr, with `error` naming the file at
    // fault and what is wrong, when they are not a usable atlas.
    static std::unique_ptr<FontAtlas> Decode(const Bytes& metrics, const std::string& metricsPath,
                                             const TextureData& image, const std::string& imagePath,
                                             std::string& error);
    // Reads the metrics file and the PNG image, then decodes them as above.
    static std::unique_ptr<FontAtlas> LoadFiles(const std::string& metricsPath, const std::string& imagePath,
                                                std::string& error);
    // The same through a FileSystem (content paths; a checked one refuses what its manifest does).
    static std::unique_ptr<FontAtlas> LoadFiles(FileSystem& files, const std::string& metricsPath,
                                                const std::string& imagePath, std::string& error);

    const Font& GetFont(FontStyle style) const;
    Texture2D& GetTexture() const { return *texture_; }
    glm::vec4 GetWhiteUv() const { return whiteUv_; } // inside the patch of full coverage
    int GetPixelsPerEm() const { return pixelsPerEm_; }
    float GetSpread() const { return spread_; } // texels from the outline to a field of 0
    char32_t GetFallback() const { return fallback_; }

private:
    FontAtlas() = default;

    std::vector<Font> fonts_;   // regular, then bold when given
    int styleFont_[2] = {0, 0}; // FontStyle -> index into fonts_
    std::shared_ptr<Texture2D> texture_;
    glm::vec4 whiteUv_{0.0f};
    int pixelsPerEm_ = 0;
    float spread_ = 0.0f;
    char32_t fallback_ = U'?';
};

} // namespace engine
