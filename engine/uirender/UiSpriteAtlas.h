#pragma once
// A sprite atlas as the UI uses it: the atlas file's regions as drawable Sprites on the atlas's
// texture, found by scene files as "icons/ui.atlas.json#RoundedBox" (the asset database's kind
// for ".atlas.json", see UiAssetKinds.h). The file is the engine's sprite atlas format (see
// engine/assets/SpriteAtlas.h: rects from the top-left, optional nine-slice borders); the sprites
// here have their rects from the lower-left, as Sprite says. The texture is loaded through the
// database once, whatever number of atlases and sprites share it.
#include "engine/assets/FileSystem.h"
#include "engine/core/DataAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetDatabase;
class SpriteRegion;

class UiSpriteAtlas final : public DataAsset {
public:
    explicit UiSpriteAtlas(std::string name = {}) : DataAsset(std::move(name)) {}

    // Reads an atlas file and loads its texture through `assets`; throws FormatError naming the
    // file and what is wrong (bad atlas, texture that cannot be had, a region outside it).
    static std::shared_ptr<UiSpriteAtlas> Load(const Bytes& bytes, const std::string& path,
                                               AssetDatabase& assets);

    Object* FindSubObject(std::string_view name) override; // the Sprite of that name, or nullptr
    Sprite* Find(std::string_view name) const;
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    Texture2D* GetTexture() const { return texture_.Get(); }

    // A sprite for one region of an atlas, on a texture of `height` pixels: the same rect, from
    // the lower-left corner, and borders.
    static void CopyRegion(const SpriteRegion& region, int textureHeight, Sprite& out);

private:
    Handle<Texture2D> texture_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

} // namespace engine
