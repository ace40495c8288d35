/*
 * Splits a stored key into file and sub-asset at the first '#', and reads such keys from JSON.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetPath.h"
#include "engine/reflection/FieldReaders.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string_view AssetReference::Path() const {
    // Returns a view into the key, valid only while this reference lives unchanged. Without a '#',
    // find gives npos and substr takes the whole key.
    const std::string_view key = key_;
    return key.substr(0, key.find('#'));
}

std::string_view AssetReference::SubAsset() const {
    const auto hash = key_.find('#');
    return hash == std::string::npos ? std::string_view{} : std::string_view(key_).substr(hash + 1);
}

void ReadValue(AssetReference& out, const Json& j, LoadContext&) {
    if (j.is_null()) {
        out = AssetReference();
        return;
    }
    if (!j.is_string())
        throw FieldError("expected an asset reference (a content path), got " + DescribeJson(j));
    const std::string text = j.get<std::string>();
    if (text.empty()) {
        out = AssetReference();
        return;
    }
    const AssetReference given(text);
    auto path = AssetPath::Normalise(given.Path());
    if (!path)
        throw FieldError("'" + text + "' is not a path inside the content folder");
    // "a.atlas.json#" has a '#' but nothing after it, which SubAsset alone cannot tell from a key
    // without one.
    if (given.HasSubAsset() && given.SubAsset().empty())
        throw FieldError("'" + text + "' names no sub-asset after '#'");
    // Only the file part is normalised: "./icons//ui.atlas.json#Panel" is stored as
    // "icons/ui.atlas.json#Panel". Assigning last leaves `out` untouched when a check throws.
    out = AssetReference(given.HasSubAsset() ? *path + "#" + std::string(given.SubAsset()) : *path);
}

} // namespace engine
