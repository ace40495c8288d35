#pragma once
// The UI's fonts: TrueType faces (regular and bold) rasterised once at one size into a single
// texture, so that all text of a frame shares one texture (and batches with plain rectangles:
// the atlas keeps a white patch for them). Glyphs are baked at 64 pixels per em by default and
// drawn scaled, which keeps capitals crisp at phone sizes.
//
//   std::string error;
//   auto fonts = engine::FontAtlas::LoadFiles(folder + "/DejaVuSans.ttf", folder + "/DejaVuSans-Bold.ttf",
//   error); const engine::Font& bold = fonts->GetFont(engine::FontStyle::Bold); engine::Texture2D& texture =
//   fonts->GetTexture();
//
// Baked characters: printable ASCII, Latin-1, typographic quotes and dashes, the ellipsis, the
// bullet, single angle quotes, four arrows, a check mark and two note signs; two faces fit a 1024 x 1024 texture (4 MB). stb_truetype reads the font files;
// it trusts them, so only fonts that ship with the game should be given.
#include "engine/render/Texture2D.h"
#include "engine/ui/FontStyle.h"
#include "engine/uirender/Font.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontAtlas {
public:
    struct Source {
        FontStyle style = FontStyle::Normal;
        std::vector<uint8_t> bytes; // a TrueType file
        std::string name;           // for messages (its path)
    };
    static constexpr int kDefaultPixelsPerEm = 64;

    // Bakes the faces; a style not given uses the first face. nullptr, with `error` saying which
    // face is at fault, when a file is not a usable font.
    static std::unique_ptr<FontAtlas> Bake(std::vector<Source> sources, std::string& error,
                                           int pixelsPerEm = kDefaultPixelsPerEm);
    // Reads and bakes a regular and a bold face from files (an empty bold path: regular only).
    static std::unique_ptr<FontAtlas> LoadFiles(const std::string& regularPath, const std::string& boldPath,
                                                std::string& error, int pixelsPerEm = kDefaultPixelsPerEm);

    const Font& GetFont(FontStyle style) const;
    Texture2D& GetTexture() const { return *texture_; }
    glm::vec4 GetWhiteUv() const { return whiteUv_; } // a patch of opaque white in the texture
    int GetPixelsPerEm() const { return pixelsPerEm_; }

private:
    FontAtlas() = default;

    std::vector<Font> fonts_;   // one per source
    int styleFont_[2] = {0, 0}; // FontStyle -> index into fonts_
    std::shared_ptr<Texture2D> texture_;
    glm::vec4 whiteUv_{0.0f};
    int pixelsPerEm_ = kDefaultPixelsPerEm;
};

} // namespace engine
