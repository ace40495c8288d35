/*
 * Builds the UI's named pictures and turns them into one atlas texture with a JSON description,
 * plus three textures that stay separate. Make chooses sizes and styles and leaves the drawing to
 * UiImagePainter. Its list goes to Pack, which gets positions from AtlasPacker, copies the pixels
 * there and records each rectangle under its image's name. The background tile, note particle and
 * stage glow bypass the atlas, so they can be made in any order.
 */
#include "tools/ui_images/UiImageSet.h"

#include "tools/ui_images/AtlasPacker.h"
#include "tools/ui_images/UiImagePainter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace tools {
namespace {
// Takes pixels and border from the same style, so a changed radius or margin cannot leave the
// slicing out of step with the picture.
UiImageSet::Image SlicedBox(std::string name, const BoxStyle& style) {
    return {std::move(name), UiImagePainter::Box(style), UiImagePainter::BoxBorder(style)};
}

// Repeats the image's outermost pixels `extra` pixels outwards, so that filtering at a sprite's
// edge reads its own colour and not a neighbour's.
void Extrude(Raster& atlas, const UiImageSet::Image& image, int x0, int y0, int extra) {
    // The image must be at least 1x1: with a zero width or height, the clamp below would get an
    // upper limit of -1 under its lower limit of 0.
    const int w = image.pixels.Width(), h = image.pixels.Height();
    for (int y = -extra; y < h + extra; ++y)
        for (int x = -extra; x < w + extra; ++x) {
            // The inside was already copied by Blit in Pack, so only the surrounding frame is
            // written.
            if (x >= 0 && y >= 0 && x < w && y < h)
                continue;
            const int ax = x0 + x, ay = y0 + y;
            if (ax < 0 || ay < 0 || ax >= atlas.Width() || ay >= atlas.Height())
                continue;
            // Clamping finds the nearest edge pixel. In an 8x8 image with extra 2, x = -2 reads
            // column 0 and x = 9 reads column 7; the frame's corners repeat the image's corner
            // pixels.
            atlas.At(ax, ay) = image.pixels.At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        }
}
} // namespace

std::vector<UiImageSet::Image> UiImageSet::Make() {
    std::vector<Image> images;
    // The margins must hold the shadow: below, 22 covers blur plus offset, 12 + 5 = 17, and at the
    // sides 16 covers the blur of 12.
    images.push_back(SlicedBox("RoundedBox", {.width = 128,
                                              .height = 128,
                                              .radius = 30.0f,
                                              .marginX = 16.0f,
                                              .marginTop = 12.0f,
                                              .marginBottom = 22.0f,
                                              .shadowBlur = 12.0f,
                                              .shadowOffset = 5.0f,
                                              .shadowStrength = 0.28f}));
    images.push_back(SlicedBox("Button", {.width = 112,
                                          .height = 112,
                                          .radius = 24.0f,
                                          .marginX = 12.0f,
                                          .marginTop = 9.0f,
                                          .marginBottom = 16.0f,
                                          .shadowBlur = 8.0f,
                                          .shadowOffset = 5.0f,
                                          .shadowStrength = 0.35f}));
    images.push_back(SlicedBox("AnswerBox", {.width = 80,
                                             .height = 80,
                                             .radius = 12.0f,
                                             .marginX = 6.0f,
                                             .marginTop = 5.0f,
                                             .marginBottom = 9.0f,
                                             .shadowBlur = 5.0f,
                                             .shadowOffset = 2.0f,
                                             .shadowStrength = 0.25f,
                                             .outline = 3.0f,
                                             .outlineShade = 0.78f}));
    // The radius is half the height, 48 / 2 = 24, so the ends are half circles. Without a shadow
    // no margins are needed.
    images.push_back(SlicedBox("Pill", {.width = 96,
                                        .height = 48,
                                        .radius = 24.0f,
                                        .marginX = 0.0f,
                                        .marginTop = 0.0f,
                                        .marginBottom = 0.0f,
                                        .shadowBlur = 0.0f}));
    // The empty border from here on means all zeros, for which Pack writes no "border" entry.
    images.push_back({"Circle", UiImagePainter::Circle(96, 6.0f, 3.0f, 0.3f), {}});
    images.push_back({"White", UiImagePainter::Solid(8), {}});
    images.push_back({"ArCube", UiImagePainter::Cube(128, 8.0f), {}});
    images.push_back({"ArCamera", UiImagePainter::CubeInPhone(128, 7.0f), {}});
    images.push_back({"ArCameraOn", UiImagePainter::CubeInPhoneBadge(128, 9.0f), {}});
    images.push_back({"Note", UiImagePainter::Note(64), {}});
    return images;
}

UiImageSet::Atlas UiImageSet::Pack(const std::vector<Image>& images, const std::string& texturePath) {
    std::vector<glm::ivec2> sizes;
    // Sizes keep the order of the images, since positions are matched back to them by index below.
    for (const Image& i : images)
        sizes.push_back({i.pixels.Width(), i.pixels.Height()});
    const AtlasPacker::Result placed = AtlasPacker::Pack(sizes, kAtlasWidth, kPadding);
    if (!placed.ok)
        throw std::runtime_error("an image is wider than the atlas");
    Atlas atlas{Raster(placed.size.x, placed.size.y), {}};
    nlohmann::json sprites = nlohmann::json::object();
    for (std::size_t k = 0; k < images.size(); ++k) {
        const Image& image = images[k];
        const glm::ivec2 at = placed.positions[k];
        atlas.texture.Blit(image.pixels, at.x, at.y);
        // Half the padding, 2 pixels, lets images 4 pixels apart both extend their edges without
        // overwriting each other.
        Extrude(atlas.texture, image, at.x, at.y, kPadding / 2);
        nlohmann::json entry = {
            {"x", at.x}, {"y", at.y}, {"w", image.pixels.Width()}, {"h", image.pixels.Height()}};
        // The casts drop fractions, so a border of 30.5 would be written as 30.
        if (image.border != glm::vec4(0.0f))
            entry["border"] = {static_cast<int>(image.border.x), static_cast<int>(image.border.y),
                               static_cast<int>(image.border.z), static_cast<int>(image.border.w)};
        // Names must be unique: a repeated one replaces the earlier entry, though both pictures
        // still take up room in the texture.
        sprites[image.name] = entry;
    }
    atlas.json = nlohmann::json{{"texture", texturePath}, {"sprites", sprites}}.dump(2) + "\n";
    return atlas;
}

Raster UiImageSet::BackgroundTile() {
    // Both calls need the same size, because the note positions are laid out for a tile of that
    // size.
    return UiImagePainter::NoteTile(kTileSize, UiImagePainter::DefaultTileNotes(kTileSize), 0.9f);
}

Raster UiImageSet::NoteParticle() {
    return UiImagePainter::Note(64);
}

Raster UiImageSet::StageGlow() {
    return UiImagePainter::Glow(128);
}

} // namespace tools
