#pragma once
// A stored reference to content that the asset loader loads asynchronously and releases again: a
// content path, optionally followed by '#' and the name of a sub-asset inside that file.
//
//   engine::AssetReferenceT<engine::SpriteRegion> icon{"icons/instruments.atlas.json#Violin"};
//   icon.Path();      // "icons/instruments.atlas.json"
//   icon.SubAsset();  // "Violin"
//
// In editor data a reference is a JSON string (or null for none):
//   "addressableInstrumentSound": "sounds/instruments/Harp.ogg"
// The typed flavour AssetReferenceT<T> only records the type the reference is meant to give; the
// loader checks the type when the load finishes.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

class LoadContext;

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }    // as stored: "path" or "path#name"
    std::string_view Path() const;                     // the content file
    std::string_view SubAsset() const;                 // the part after '#', empty without one
    bool HasSubAsset() const { return key_.find('#') != std::string::npos; }
    bool IsEmpty() const { return key_.empty(); }      // refers to nothing
    explicit operator bool() const { return !IsEmpty(); }

    friend bool operator==(const AssetReference& a, const AssetReference& b) { return a.key_ == b.key_; }

private:
    std::string key_;
};

template <class T>
class AssetReferenceT : public AssetReference {
public:
    using AssetType = T;
    using AssetReference::AssetReference;
};

// Reads a reference field: a content path string ("a/b.png", "a/b.atlas.json#Name") or null.
// The path is checked and stored normalised; a path that leaves the content folder, a '#' without
// a name and values of other JSON types throw FieldError.
void ReadValue(AssetReference& out, const nlohmann::json& j, LoadContext& ctx);

} // namespace engine
