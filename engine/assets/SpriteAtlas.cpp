/*
 * Builds an atlas from JSON: the texture path first, then one region per entry of "sprites", with
 * its rectangle and optional border checked as it is read. The atlas owns its regions, and any
 * fault throws before the atlas is returned, so a partly read one is not seen. Find lends a plain
 * pointer, while GetSprite hands out shared ownership.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/Errors.h"

#include <cmath>

namespace engine {
namespace {
using Json = nlohmann::json;

float Number(const Json& sprite, const char* key, bool positive, const std::string& where) {
    auto it = sprite.find(key);
    if (it == sprite.end() || !it->is_number())
        throw FormatError(where + ": needs a number \"" + key + "\"");
    const double d = it->get<double>();
    const float v = static_cast<float>(d);
    // Tests the value after narrowing to float, the form that is stored: 1e39 fits a double but
    // not a float, and 1e-50 is above 0 as a double yet becomes 0, which fails as a width.
    if (!std::isfinite(v) || (positive ? !(v > 0.0f) : !(v >= 0.0f)))
        throw FormatError(where + ": \"" + key + "\" must be " + (positive ? "above 0" : "0 or more") + ", got " +
                          it->dump());
    return v;
}
} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const Bytes& bytes, const std::string& path) {
    const Json doc = ParseJsonFile(bytes, path);
    if (!doc.is_object())
        throw FormatError(path + ": a sprite atlas is a JSON object with \"texture\" and \"sprites\"");
    auto atlas = std::make_shared<SpriteAtlas>(AssetPath::Stem(path));
    atlas->SetPath(path);
    auto texture = doc.find("texture");
    if (texture == doc.end() || !texture->is_string())
        throw FormatError(path + ": needs a \"texture\" path");
    auto normal = AssetPath::Normalise(texture->get<std::string>());
    if (!normal)
        throw FormatError(path + ": texture '" + texture->get<std::string>() + "' is not a path inside the content folder");
    // Stores the normalised spelling, which the regions below copy, so atlas and sprites name the
    // texture alike.
    atlas->texture_ = *normal;
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object())
        throw FormatError(path + ": needs an object \"sprites\" of named regions");
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const std::string where = path + ": sprite '" + it.key() + "'";
        if (!it->is_object())
            throw FormatError(where + ": expected an object {\"x\", \"y\", \"w\", \"h\"}");
        auto region = std::make_unique<SpriteRegion>(it.key());
        region->texture = atlas->texture_;
        // rect holds x, y, width, height, so rect.z is the width and rect.w the height below.
        // Braces evaluate in order, so the first bad field in that order is the one reported.
        region->rect = {Number(*it, "x", false, where), Number(*it, "y", false, where), Number(*it, "w", true, where),
                        Number(*it, "h", true, where)};
        if (auto border = it->find("border"); border != it->end()) {
            if (!border->is_array() || border->size() != 4)
                throw FormatError(where + ": \"border\" is an array [left, bottom, right, top]");
            for (int i = 0; i < 4; ++i) {
                const Json& b = (*border)[static_cast<std::size_t>(i)];
                // The type test must come first, since get<double> throws the library's own error
                // on a string, without the sprite's name.
                if (!b.is_number() || !(b.get<double>() >= 0.0) || !std::isfinite(b.get<float>()))
                    throw FormatError(where + ": \"border\" values are numbers of 0 or more");
                region->border[i] = b.get<float>();
            }
            // Border x and z are left and right, y and w bottom and top. In a 64 pixel wide
            // sprite, 8 + 8 = 16 passes and 40 + 30 = 70 is refused; a sum equal to the side is
            // allowed.
            if (region->border.x + region->border.z > region->rect.z || region->border.y + region->border.w > region->rect.w)
                throw FormatError(where + ": the borders are wider than the sprite");
        }
        region->SetPath(path + "#" + it.key());
        atlas->sprites_.emplace(it.key(), std::move(region));
    }
    return atlas;
}

std::shared_ptr<SpriteRegion> SpriteAtlas::GetSprite(const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name) {
    auto it = atlas->sprites_.find(name);
    if (it == atlas->sprites_.end())
        throw ArgumentError((atlas->GetPath().empty() ? atlas->GetName() : atlas->GetPath()) + ": no sprite '" +
                            std::string(name) + "' in the atlas");
    // Shares the atlas's reference count while pointing at the region, which the atlas's map still
    // owns and will delete.
    return std::shared_ptr<SpriteRegion>(atlas, it->second.get()); // keeps the atlas alive
}

// The pointer is good only while the atlas lives; use GetSprite to hold a sprite longer.
const SpriteRegion* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

} // namespace engine
