#pragma once
// The data assets of the content folder (variables, events, catalogue, settings...), loaded from
// JSON on first use and kept for the run, one object per path. A file that is read and found bad
// fails once for the run; one that cannot be read (a failed download) is read again when it is
// next asked for:
//
//   {"type": "BoolVariable", "name": "IsCorrect", "fields": {"initialValue": false}}
//
// `type` names a registered data-asset type; `name` defaults to the file's stem; each entry of
// `fields` is read into the stored field of that name (absent fields keep their defaults). After
// the fields, the asset's OnAfterLoad hook runs. Errors name the file, the asset and the field;
// the fields that can be read still are. A hook that raises leaves no asset: the load fails with
// the file's name and the hook's message.
//
// Files of a registered kind (".ogg" sound clips...) are decoded by their kind's decoder instead;
// "path#name" finds an object inside a loaded asset (DataAsset::FindSubObject).
//
// Load reads at once (FileSystem::ReadNow). What is about to be built from a document can be read
// ahead in the background instead, so that building reads nothing:
//
//   for (const std::string& path : assets.UnloadedFilesNamedIn(document))
//       assets.LoadFromBytes(path, co_await assets.Files().ReadAsync(path));
#include "engine/assets/AssetKinds.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/LoadContext.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class AssetDatabase final : public AssetResolver {
public:
    explicit AssetDatabase(FileSystem& files);
    ~AssetDatabase() override;

    // The asset at a content path, loading it at once if need be; empty (after logging why) when
    // it cannot be had.
    Handle<DataAsset> Load(std::string_view path);
    template <class T>
    Handle<T> Load(std::string_view path) {
        return Load(path).As<T>();
    }
    // Puts an asset made in code under a path (tests, tools).
    Handle<DataAsset> Add(std::string path, std::unique_ptr<DataAsset> asset);
    bool IsLoaded(std::string_view path) const;
    // The files of a registered kind that a JSON document names (as string values anywhere in
    // it) and that are not loaded yet, each once, normalised.
    std::vector<std::string> UnloadedFilesNamedIn(const nlohmann::json& document) const;
    // As Load, from the bytes of a file of a registered kind read elsewhere; an asset loaded
    // already is kept as it is. Empty (after logging why) when they cannot be decoded.
    Handle<DataAsset> LoadFromBytes(std::string_view path, const Bytes& bytes);
    int LoadedCount() const { return static_cast<int>(assets_.size()); }
    FileSystem& Files() const { return *files_; }
    AssetKinds& Kinds() { return kinds_; } // decoders of files that are not JSON data assets

    Handle<DataAsset> ResolveAsset(std::string_view path, std::string& error) override;

private:
    // `unread`: set when the file itself could not be read (tried again on the next Load).
    Handle<DataAsset> LoadNew(const std::string& path, std::string& error, bool& unread);

    Handle<DataAsset> Decode(const AssetKind& kind, const std::string& path, std::string& error, bool& unread);
    Handle<DataAsset> DecodeBytes(const AssetKind& kind, const std::string& path, const Bytes& bytes, std::string& error);

    FileSystem* files_;
    AssetKinds kinds_;
    std::unordered_map<std::string, std::shared_ptr<DataAsset>> assets_;
    std::unordered_set<std::string> failed_; // read but bad: reported once, never read again
};

} // namespace engine
