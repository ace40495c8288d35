#pragma once
// Captures of the main camera's view with an alpha channel: the camera renders the same frame
// twice, over opaque black and over opaque white, and the alpha of each pixel is rebuilt from the
// difference (a pixel the background shows through looks darker over black than over white):
//
//   alpha = black.red + 1 - white.red,   colour = black.rgb / alpha
//
//   auto icon = engine::TransparentCapture::Capture(world, {0, 0, 256, 256}); // after the frame
//
// Where the alpha comes out 0 (only the background) the pixel is transparent black, and so is every
// pixel outside the camera's viewport (not the camera's drawing). Captures are
// 8-bit RGBA textures without mipmaps, sized to the rectangle. Call them after the frame has been
// drawn (at the end of the frame): they render the camera into its target again.
#include "engine/render/GraphicsTypes.h"
#include "engine/render/Texture2D.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class RenderTexture;
class World;

class TransparentCapture {
public:
    TransparentCapture() = delete;

    // The two-render capture of a rectangle of the main camera's target, in pixels from the
    // lower-left corner; the camera's clear mode and background are restored after. nullptr
    // (with a warning) without a main camera.
    static std::shared_ptr<Texture2D> Capture(World& world, RectInt rect);
    // A texture of the rectangle's size holding that rectangle of `source` (nullptr: the screen) as
    // drawn so far, at (0, 0). nullptr for a rectangle without pixels or larger than a texture.
    static std::shared_ptr<Texture2D> ReadView(World& world, RectInt rect, const RenderTexture* source = nullptr);

    // The pixel seen as `overBlack` over black and `overWhite` over white, with its alpha.
    static glm::vec4 Color(glm::vec4 overBlack, glm::vec4 overWhite);
    // The same rule on one channel: overBlack + 1 - overWhite.
    static float Alpha(float overBlack, float overWhite);
};

} // namespace engine
