/*
 * Teaches an asset database to load textures and sprite atlases, and makes single sprites from
 * atlas regions. The two loaders run later, when the database meets a matching extension; the
 * atlas loader gets the database as well, to pass on to UiSpriteAtlas::Load. MakeRegionSprite
 * takes its texture from that same database, so the .png kind must be registered first.
 */
#include "engine/uirender/UiAssetKinds.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SpriteRegion.h"
#include "engine/assets/TextureData.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/uirender/UiSpriteAtlas.h"

namespace engine {

void RegisterUiAssetKinds(AssetDatabase& assets) {
    AssetKinds& kinds = assets.Kinds();
    kinds.Register<Texture2D>(".png", [](const Bytes& bytes, const std::string& path) {
        const std::shared_ptr<TextureData> image = TextureData::DecodePng(bytes, path);
        auto texture =
            Texture2D::FromTopDownPixels(image->width, image->height, image->pixels, image->GetName());
        texture->SetPath(path);
        return texture;
    });
    AssetDatabase* database = &assets; // the kinds live in the database: it outlives them
    kinds.Register<UiSpriteAtlas>(".atlas.json", [database](const Bytes& bytes, const std::string& path) {
        return UiSpriteAtlas::Load(bytes, path, *database);
    });
}

std::unique_ptr<Sprite> MakeRegionSprite(const SpriteRegion& region, AssetDatabase& assets) {
    const std::string where = region.GetPath().empty() ? region.GetName() : region.GetPath();
    Handle<DataAsset> loaded = assets.Load(region.texture);
    // The cast gives null both when nothing was loaded and when the asset is of another type;
    // `loaded` tells the two apart in the message.
    auto* texture = dynamic_cast<Texture2D*>(loaded.Get());
    if (!texture) {
        Log::Error("sprite " + where + ": its texture '" + region.texture + "' cannot be loaded" +
                   (loaded ? " as an image (is the asset database's kind for .png registered?)" : ""));
        return nullptr;
    }
    // z and w hold the region's width and height: x = 100 with z = 30 needs a texture at least 130
    // wide.
    if (region.rect.x + region.rect.z > static_cast<float>(texture->GetWidth()) ||
        region.rect.y + region.rect.w > static_cast<float>(texture->GetHeight())) {
        Log::Error("sprite " + where + " reaches outside its texture '" + region.texture + "'");
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>(region.GetName());
    sprite->SetPath(region.GetPath());
    sprite->texture = Handle<Texture>(texture);
    UiSpriteAtlas::CopyRegion(region, texture->GetHeight(), *sprite);
    return sprite;
}

} // namespace engine
