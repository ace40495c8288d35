#pragma once
// The data assets of the content folder (variables, events, catalogue, settings...), loaded from
// JSON on first use and kept for the run, one object per path:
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
#include "engine/assets/AssetKinds.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/LoadContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
    int LoadedCount() const { return static_cast<int>(assets_.size()); }
    FileSystem& Files() const { return *files_; }
    AssetKinds& Kinds() { return kinds_; } // decoders of files that are not JSON data assets

    Handle<DataAsset> ResolveAsset(std::string_view path, std::string& error) override;

private:
    Handle<DataAsset> LoadNew(const std::string& path, std::string& error);

    Handle<DataAsset> Decode(const AssetKind& kind, const std::string& path, std::string& error);

    FileSystem* files_;
    AssetKinds kinds_;
    std::unordered_map<std::string, std::shared_ptr<DataAsset>> assets_;
    std::unordered_set<std::string> failed_; // reported once
};

} // namespace engine
