/*
 * Keeps two small registries, decoders by file suffix and sub-asset getters by pair of types, and
 * searches them linearly. Registering an existing key overwrites its entry in place, so each key
 * occurs once. Lookups return pointers into the vectors, which a later registration can
 * invalidate.
 */
#include "engine/assets/AssetKinds.h"

#include "engine/reflection/TypeRegistry.h"

#include <algorithm>
#include <cctype>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace engine {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

void AssetKinds::Add(std::string suffix, std::type_index type, AssetDecoder decoder) {
    // Stored in lower case because FindForPath lowers only the file name and then compares
    // exactly.
    suffix = Lower(suffix);
    for (AssetKind& k : kinds_)
        if (k.suffix == suffix) {
            k.type = type;
            k.decode = std::move(decoder);
            return;
        }
    kinds_.push_back(AssetKind{std::move(suffix), type, std::move(decoder)});
}

void AssetKinds::AddSubAsset(std::type_index main, std::type_index sub, SubAssetGetter getter) {
    for (SubAssetKind& k : subAssets_)
        if (k.main == main && k.sub == sub) {
            k.get = std::move(getter);
            return;
        }
    subAssets_.push_back(SubAssetKind{main, sub, std::move(getter)});
}

const AssetKind* AssetKinds::FindForPath(std::string_view path) const {
    // Only the part after the last '/' is matched, so a dot in a folder name has no effect.
    const std::string name = Lower(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    const AssetKind* best = nullptr;
    for (const AssetKind& k : kinds_)
        if (name.size() > k.suffix.size() && name.compare(name.size() - k.suffix.size(), k.suffix.size(), k.suffix) == 0 &&
            (!best || k.suffix.size() > best->suffix.size()))
            best = &k;
    return best;
}

const SubAssetGetter* AssetKinds::FindSubAsset(std::type_index main, std::type_index sub) const {
    // Both types must match exactly; a getter registered for a base class is not found for a
    // derived one.
    for (const SubAssetKind& k : subAssets_)
        if (k.main == main && k.sub == sub)
            return &k.get;
    return nullptr;
}

std::string AssetKinds::KnownSuffixes() const {
    std::vector<std::string> names;
    for (const AssetKind& k : kinds_)
        names.push_back(k.suffix);
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

std::string AssetTypeName(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Find(type))
        return info->Name();
#if defined(__GNUG__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        // The demangled name is a malloc'ed buffer owned by the caller, so it is copied before
        // being freed.
        std::string out = demangled;
        std::free(demangled);
        return out;
    }
    std::free(demangled);
#endif
    return type.name();
}

} // namespace engine
