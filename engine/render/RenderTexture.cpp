/*
 * Sizes a texture that is drawn into through the base class's checks; setting the size it already
 * has changes nothing, so its version stays put.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(std::move(name), width, height) {}

void RenderTexture::SetSize(int width, int height) {
    if (width != GetWidth() || height != GetHeight())
        SetSizeChecked(width, height);
}

} // namespace engine
