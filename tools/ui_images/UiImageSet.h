#pragma once
// The UI's pictures as the game uses them: each drawn image with its name and nine-slice border,
// packed into one atlas (texture plus the engine's atlas file), and the background tile, which
// repeats and so is a texture of its own.
//
//   auto images = tools::UiImageSet::Make();
//   tools::UiImageSet::Atlas atlas = tools::UiImageSet::Pack(images, "icons/ui.png");
//   // atlas.texture: the packed pixels; atlas.json: {"texture": ..., "sprites": {...}}
#include "tools/ui_images/Raster.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace tools {

class UiImageSet {
public:
    struct Image {
        std::string name;
        Raster pixels;
        glm::vec4 border{0.0f}; // left, bottom, right, top; all 0: not sliced
    };
    struct Atlas {
        Raster texture;
        std::string json; // the atlas file, rects from the top-left corner
    };
    static constexpr int kAtlasWidth = 512;
    static constexpr int kPadding = 4; // around each image: 2 pixels of its edge repeated, 2 clear
    static constexpr int kTileSize = 256;

    static std::vector<Image>
    Make(); // RoundedBox, Button, AnswerBox, Pill, Circle, White, ArCube, ArCamera, ArCameraOn, Note
    static Atlas Pack(const std::vector<Image>& images, const std::string& texturePath);
    static Raster BackgroundTile();
    static Raster NoteParticle(); // the note particles' texture (a texture of its own: particles take whole textures)
    static Raster StageGlow();    // the light and the floor spot of the instrument's stage
};

} // namespace tools
