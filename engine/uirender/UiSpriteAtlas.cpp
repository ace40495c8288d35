/*
 * Builds drawable sprites from an atlas file. Load parses the file, resolves its texture through
 * the asset database, then makes a sprite for each named region, with CopyRegion converting the
 * rect, and stores it by name for Find and FindSubObject. An error throws before the atlas is
 * returned, so a caller does not receive a half-filled one.
 */
#include "engine/uirender/UiSpriteAtlas.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/reflection/LoadContext.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteRegion.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {
// The names of an atlas file's sprites (the parsed atlas finds them by name only). Called after
// SpriteAtlas::Parse has accepted the file.
std::vector<std::string> SpriteNames(const Bytes& bytes, const std::string& path) {
    std::vector<std::string> names;
    const nlohmann::json doc = ParseJsonFile(bytes, path);
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it)
        names.push_back(it.key());
    return names;
}
} // namespace

void UiSpriteAtlas::CopyRegion(const SpriteRegion& region, int textureHeight, Sprite& out) {
    // The rect holds x, y, width and height, and only y changes: in a texture 256 high, a region
    // 10 from the top and 30 high starts 256 - (10 + 30) = 216 from the bottom.
    out.rect = {region.rect.x, static_cast<float>(textureHeight) - (region.rect.y + region.rect.w),
                region.rect.z, region.rect.w};
    out.border = region.border;
}

std::shared_ptr<UiSpriteAtlas> UiSpriteAtlas::Load(const Bytes& bytes, const std::string& path,
                                                   AssetDatabase& assets) {
    const std::shared_ptr<SpriteAtlas> parsed = SpriteAtlas::Parse(bytes, path);
    const std::string& texturePath = parsed->Texture();
    // Its texture's error, if any, is said in the atlas's own: one error for the two files (the
    // texture's, said before for another atlas, is not said again).
    std::string why;
    Handle<DataAsset> loaded = assets.ResolveAsset(texturePath, why);
    // The cast gives null both when nothing was loaded and when the asset is of another type; the
    // message below tells the two apart by the handle.
    auto* texture = dynamic_cast<Texture2D*>(loaded.Get());
    if (!texture)
        throw FormatError(path + ": its texture '" + texturePath + "' cannot be loaded" +
                          (loaded                           ? std::string(" as an image")
                           : why.ends_with(kReportedBefore) ? std::string(kReportedBefore)
                                                            : ": " + why));
    auto atlas = std::make_shared<UiSpriteAtlas>(parsed->GetName());
    atlas->texture_ = Handle<Texture2D>(texture);
    const float w = static_cast<float>(texture->GetWidth()), h = static_cast<float>(texture->GetHeight());
    for (const std::string& name : SpriteNames(bytes, path)) {
        const SpriteRegion* region = parsed->Find(name);
        if (!region)
            continue;
        // Touching the edge is allowed: 200 + 56 fits in 256. A region reaching lower would get a
        // negative y from the flip in CopyRegion.
        if (region->rect.x + region->rect.z > w || region->rect.y + region->rect.w > h)
            throw FormatError(path + ": sprite '" + name + "' reaches outside its " +
                              std::to_string(texture->GetWidth()) + "x" +
                              std::to_string(texture->GetHeight()) + " texture '" + texturePath + "'");
        auto sprite = std::make_unique<Sprite>(name);
        sprite->SetPath(path + "#" + name);
        sprite->texture = Handle<Texture>(texture);
        CopyRegion(*region, texture->GetHeight(), *sprite);
        atlas->sprites_.emplace(name, std::move(sprite));
    }
    return atlas;
}

Object* UiSpriteAtlas::FindSubObject(std::string_view name) {
    return Find(name);
}

// The atlas owns the sprite, so the pointer is good only while the atlas lives. The map's
// transparent comparison lets the view be looked up without building a string.
Sprite* UiSpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

} // namespace engine
