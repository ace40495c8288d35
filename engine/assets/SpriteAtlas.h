#pragma once
// A sprite atlas: one texture and the named regions of it, read from a JSON file:
//
//   {"texture": "icons/instruments.png",
//    "sprites": {"Violin": {"x": 0, "y": 0, "w": 128, "h": 128},
//                "Panel":  {"x": 128, "y": 0, "w": 64, "h": 64, "border": [8, 8, 8, 8]}}}
//
// Coordinates are texture pixels from the top-left corner; `border` (optional) is left, bottom,
// right, top. A sprite is loaded as the sub-asset "FILE#Name" and lives as long as its atlas.
// The texture's pixels are a separate asset (see TextureData).
#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteRegion.h"
#include "engine/core/DataAsset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SpriteAtlas final : public DataAsset {
public:
    explicit SpriteAtlas(std::string name = {}) : DataAsset(std::move(name)) {}

    // Throws FormatError naming `path` and the sprite or field at fault.
    static std::shared_ptr<SpriteAtlas> Parse(const Bytes& bytes, const std::string& path);
    // The sprite `name` sharing the atlas's lifetime; throws ArgumentError when there is none.
    static std::shared_ptr<SpriteRegion> GetSprite(const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name);

    const std::string& Texture() const { return texture_; }
    const SpriteRegion* Find(std::string_view name) const; // nullptr when there is none
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }

private:
    std::string texture_;
    std::map<std::string, std::unique_ptr<SpriteRegion>, std::less<>> sprites_;
};

} // namespace engine
