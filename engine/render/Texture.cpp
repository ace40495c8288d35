/*
 * Checks a texture's size and moves its version on every accepted size and every real change of
 * sampling, which tells the renderer that its GPU copy is out of date.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"

namespace engine {

Texture::Texture(std::string name, int width, int height) : DataAsset(std::move(name)) {
    SetSizeChecked(width, height);
}

void Texture::SetSizeChecked(int width, int height) {
    // Tested before any field is written, so a refused size leaves the old one standing.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
        throw ArgumentError("texture " + GetName() + ": size " + std::to_string(width) + "x" +
                            std::to_string(height) + " is outside 1 ... " + std::to_string(kMaxSize));
    width_ = width;
    height_ = height;
    Touch();
}

void Texture::SetWrapMode(TextureWrap wrap) {
    if (wrap_ != wrap) {
        wrap_ = wrap;
        Touch();
    }
}

void Texture::SetFilterMode(TextureFilter filter) {
    if (filter_ != filter) {
        filter_ = filter;
        Touch();
    }
}

} // namespace engine
