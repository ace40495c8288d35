#pragma once
// The base of everything a material can sample: a size, how it is sampled outside 0 ... 1 and
// between pixels, and a version that changes whenever what the GPU holds must be renewed. The
// render service uploads a texture on first use and again after its version moved.
#include "engine/core/DataAsset.h"
#include "engine/render/GraphicsTypes.h"

#include <cstdint>
#include <string>

namespace engine {

class Texture : public DataAsset {
public:
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    TextureWrap GetWrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrap wrap); // Repeat: the texture tiles (a scrolling background)
    TextureFilter GetFilterMode() const { return filter_; }
    void SetFilterMode(TextureFilter filter);
    uint64_t GetVersion() const { return version_; }

    static constexpr int kMaxSize = 16384; // the largest width or height accepted

protected:
    Texture(std::string name, int width,
            int height); // throws ArgumentError for a size outside 1 ... kMaxSize
    void SetSizeChecked(int width, int height);
    void Touch() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    TextureWrap wrap_ = TextureWrap::Clamp;
    TextureFilter filter_ = TextureFilter::Linear;
    uint64_t version_ = 1;
};

} // namespace engine
