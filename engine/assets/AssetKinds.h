#pragma once
// The kinds of content the asset cache can load, each registered by the capability that knows how
// to decode it: a file-name suffix and a decoder from the file's bytes to an object.
//
//   kinds.Register<AudioClip>(".ogg", [](const engine::Bytes& bytes, const std::string& path) {
//       return DecodeClip(bytes, path);                 // std::shared_ptr<AudioClip>; throws on bad data
//   });
//   kinds.RegisterSubAsset<SpriteAtlas, SpriteRegion>(
//       [](const std::shared_ptr<SpriteAtlas>& atlas, std::string_view name) { ... });
//
// A file's kind is the registered suffix that ends its name, the longest one when several do
// (".atlas.json" before ".json"); suffixes compare without regard to case. Registering a suffix
// again replaces the decoder. A decoder reports bad data by throwing; the message should say what
// is wrong, and the cache adds the file's path when the message lacks it.
#include "engine/assets/FileSystem.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using AssetDecoder = std::function<std::shared_ptr<Object>(const Bytes& bytes, const std::string& path)>;
// Gives the sub-asset `name` of a loaded object; throws when it has none of that name.
using SubAssetGetter = std::function<std::shared_ptr<Object>(const std::shared_ptr<Object>& main, std::string_view name)>;

struct AssetKind {
    std::string suffix;      // ".png", lower case
    std::type_index type;    // what the decoder makes
    AssetDecoder decode;
};

class AssetKinds {
public:
    template <class T, class F>
    void Register(std::string suffix, F decoder) {
        static_assert(std::is_base_of_v<Object, T>, "loaded assets are engine objects");
        Add(std::move(suffix), std::type_index(typeid(T)),
            [d = std::move(decoder)](const Bytes& bytes, const std::string& path) -> std::shared_ptr<Object> {
                return std::shared_ptr<T>(d(bytes, path));
            });
    }
    template <class Main, class Sub, class F>
    void RegisterSubAsset(F getter) {
        static_assert(std::is_base_of_v<Object, Main> && std::is_base_of_v<Object, Sub>);
        AddSubAsset(std::type_index(typeid(Main)), std::type_index(typeid(Sub)),
                    [g = std::move(getter)](const std::shared_ptr<Object>& main,
                                            std::string_view name) -> std::shared_ptr<Object> {
                        return std::shared_ptr<Sub>(g(std::static_pointer_cast<Main>(main), name));
                    });
    }

    void Add(std::string suffix, std::type_index type, AssetDecoder decoder);
    void AddSubAsset(std::type_index main, std::type_index sub, SubAssetGetter getter);

    const AssetKind* FindForPath(std::string_view path) const; // nullptr: no kind ends the name
    const SubAssetGetter* FindSubAsset(std::type_index main, std::type_index sub) const;
    std::string KnownSuffixes() const; // ".atlas.json, .png, ..." for messages

private:
    struct SubAssetKind {
        std::type_index main, sub;
        SubAssetGetter get;
    };
    std::vector<AssetKind> kinds_;
    std::vector<SubAssetKind> subAssets_;
};

// A readable name of a C++ type for messages: its registered stored-type name, or the C++ name.
std::string AssetTypeName(std::type_index type);

} // namespace engine
