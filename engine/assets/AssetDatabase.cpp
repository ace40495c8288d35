/*
 * Loads data assets by content path and keeps them in one table, assets_, so a path is decoded
 * once and later requests share the object. Load goes through ResolveAsset, which tries the table,
 * then the set of failed paths, and then LoadNew, which uses either the decoder registered for the
 * path or the JSON form with a type and fields. LoadFromBytes enters the same table with bytes the
 * caller already has. Both paths return handles, while the table holds the owning pointers.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/reflection/FieldReaders.h"
#include "engine/reflection/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

AssetDatabase::AssetDatabase(FileSystem& files) : files_(&files) {}
AssetDatabase::~AssetDatabase() = default;

Handle<DataAsset> AssetDatabase::Load(std::string_view path) {
    std::string error;
    Handle<DataAsset> asset = ResolveAsset(path, error);
    // A path that failed earlier gives an error ending in kReportedBefore, so asking for it every
    // frame does not fill the log.
    if (!asset && !error.empty() && !error.ends_with(kReportedBefore))
        Log::Error(error);
    return asset;
}

bool AssetDatabase::IsLoaded(std::string_view path) const {
    // Keys are normalised paths, so the question must be normalised too; a path that cannot be
    // normalised counts as not loaded.
    auto normal = AssetPath::Normalise(path);
    return normal && assets_.count(*normal) != 0;
}

// The path becomes the key exactly as given, so it must already be in normalised form for Load to
// find it. An asset already held under that path is replaced in the table.
Handle<DataAsset> AssetDatabase::Add(std::string path, std::unique_ptr<DataAsset> asset) {
    asset->SetPath(path);
    Handle<DataAsset> h(asset.get());
    assets_[std::move(path)] = std::shared_ptr<DataAsset>(std::move(asset));
    return h;
}

Handle<DataAsset> AssetDatabase::ResolveAsset(std::string_view path, std::string& error) {
    // Splits at the first '#': "atlas.json#Violin" loads "atlas.json" and then looks for "Violin"
    // inside it. When the file itself fails, its own error is kept.
    if (const auto hash = path.find('#'); hash != std::string_view::npos) {
        Handle<DataAsset> main = ResolveAsset(path.substr(0, hash), error);
        if (!main)
            return {};
        auto* inside = dynamic_cast<DataAsset*>(main->FindSubObject(path.substr(hash + 1)));
        if (!inside)
            error = "'" + std::string(path.substr(0, hash)) + "' holds no asset named '" + std::string(path.substr(hash + 1)) + "'";
        return Handle<DataAsset>(inside);
    }
    auto normal = AssetPath::Normalise(path);
    if (!normal) {
        error = "'" + std::string(path) + "' is not a path inside the content folder";
        return {};
    }
    auto it = assets_.find(*normal);
    if (it != assets_.end())
        return Handle<DataAsset>(it->second.get());
    if (failed_.count(*normal)) {
        error = "asset '" + *normal + "' could not be loaded" + std::string(kReportedBefore);
        return {};
    }
    bool unread = false;
    Handle<DataAsset> asset = LoadNew(*normal, error, unread);
    // A file that could not be read (a download that failed) is asked for again next time; one
    // that was read and is bad stays failed, reported once.
    if (!asset && !unread)
        failed_.insert(*normal);
    return asset;
}

// Sets unread only when the bytes could not be fetched; a decoding error leaves it false, which
// makes ResolveAsset remember the path as failed.
Handle<DataAsset> AssetDatabase::Decode(const AssetKind& kind, const std::string& path, std::string& error,
                                        bool& unread) {
    Bytes bytes;
    if (!files_->ReadNow(path, bytes, error)) {
        unread = true;
        return {};
    }
    return DecodeBytes(kind, path, bytes, error);
}

// Walks the document with its own stack instead of recursion and tests string values; object keys
// are not looked at. The last child pushed is taken first, so files come out in reverse order: two
// names in an array are returned second, first.
std::vector<std::string> AssetDatabase::UnloadedFilesNamedIn(const nlohmann::json& document) const {
    std::vector<std::string> found;
    std::vector<const nlohmann::json*> todo{&document};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_structured()) {
            for (const auto& item : *j)
                todo.push_back(&item);
            continue;
        }
        if (!j->is_string())
            continue;
        const auto normal = AssetPath::Normalise(j->get_ref<const std::string&>());
        // Keeps a string only if its path has a registered kind and is neither loaded, failed nor
        // already found. A JSON data asset without a registered kind is therefore not listed.
        if (!normal || !kinds_.FindForPath(*normal) || assets_.count(*normal) || failed_.count(*normal) ||
            std::find(found.begin(), found.end(), *normal) != found.end())
            continue;
        found.push_back(*normal);
    }
    return found;
}

Handle<DataAsset> AssetDatabase::LoadFromBytes(std::string_view path, const Bytes& bytes) {
    auto normal = AssetPath::Normalise(path);
    const AssetKind* kind = normal ? kinds_.FindForPath(*normal) : nullptr;
    if (!kind) {
        Log::Error("'" + std::string(path) + "' is not a content file of a known kind");
        return {};
    }
    // An asset already in the table wins and the new bytes are ignored. failed_ is not consulted,
    // so a path that failed before gets another try, and after a success ResolveAsset finds it in
    // the table before it looks at failed_.
    if (auto it = assets_.find(*normal); it != assets_.end())
        return Handle<DataAsset>(it->second.get());
    std::string error;
    Handle<DataAsset> asset = DecodeBytes(*kind, *normal, bytes, error);
    if (!asset) {
        Log::Error(error);
        failed_.insert(*normal);
    }
    return asset;
}

Handle<DataAsset> AssetDatabase::DecodeBytes(const AssetKind& kind, const std::string& path, const Bytes& bytes,
                                             std::string& error) {
    std::shared_ptr<Object> made;
    // Decoders report bad content by throwing; the exception becomes an error text here, with the
    // path put in front unless the message already contains it.
    try {
        made = kind.decode(bytes, path);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        error = what.find(path) == std::string::npos ? path + ": " + what : what;
        return {};
    }
    auto asset = std::dynamic_pointer_cast<DataAsset>(made);
    if (!asset) {
        error = path + ": its kind does not make a data asset";
        return {};
    }
    // A name given by the decoder is kept; otherwise the asset is named after its file.
    if (asset->GetName().empty())
        asset->SetName(AssetPath::Stem(path));
    asset->SetPath(path);
    Handle<DataAsset> handle(asset.get());
    assets_[path] = std::move(asset);
    return handle;
}

// A registered kind takes precedence over the JSON form. Errors up to the creation of the object
// return before anything enters the table, so there is nothing to undo.
Handle<DataAsset> AssetDatabase::LoadNew(const std::string& path, std::string& error, bool& unread) {
    if (const AssetKind* kind = kinds_.FindForPath(path))
        return Decode(*kind, path, error, unread);
    Bytes bytes;
    if (!files_->ReadNow(path, bytes, error)) {
        unread = true;
        return {}; // the reader's message names the file
    }
    Json doc;
    try {
        doc = ParseJsonFile(bytes, path); // the same errors, with their line and column, as scenes
    } catch (const FormatError& e) {
        error = e.what();
        return {};
    }
    if (!doc.is_object()) {
        error = path + ": not a data asset: the file holds a JSON " + doc.type_name() + ", not an object";
        return {};
    }
    auto typeIt = doc.find("type");
    if (typeIt == doc.end() || !typeIt->is_string()) {
        error = path + ": no \"type\" naming the asset's type";
        return {};
    }
    const TypeInfo* type = TypeRegistry::Find(typeIt->get<std::string>());
    if (!type || type->Kind() != TypeKind::DataAsset || !type->CanCreate()) {
        error = path + ": \"" + typeIt->get<std::string>() + "\" is not a known data-asset type";
        return {};
    }
    std::unique_ptr<Object> made = type->Create();
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset) {
        error = path + ": \"" + type->Name() + "\" is not a data asset";
        return {};
    }
    // The cast has succeeded, so ownership moves from the Object pointer to a shared pointer of
    // the derived type; without the release both would delete the object.
    made.release();
    std::shared_ptr<DataAsset> owned(asset);
    auto nameIt = doc.find("name");
    owned->SetName(nameIt != doc.end() && nameIt->is_string() ? nameIt->get<std::string>() : AssetPath::Stem(path));
    owned->SetPath(path);
    Handle<DataAsset> handle(owned.get());
    // In the table before its fields are read, so that assets referring back to it find it.
    assets_[path] = std::move(owned);

    LoadContext ctx(path, this);
    ctx.SetObject("asset '" + asset->GetName() + "' (" + type->Name() + ")");
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        if (!fields->is_object()) {
            ctx.Error("", "\"fields\" must be an object");
        } else {
            for (auto f = fields->begin(); f != fields->end(); ++f) {
                // An unknown field or a value of the wrong form is reported and skipped; the
                // remaining fields are still read and the asset still loads.
                const FieldInfo* field = type->FindField(f.key());
                if (!field) {
                    ctx.Error(f.key(), "not a stored field of " + type->Name());
                    continue;
                }
                ctx.SetField(f.key());
                try {
                    field->read(static_cast<Object*>(asset), f.value(), ctx);
                } catch (const FieldError& e) {
                    ctx.Error(f.key(), e.what());
                }
            }
        }
    }
    // Deferred work waits until the last field has been read and runs before OnAfterLoad, so the
    // hook comes after both.
    ctx.RunDeferred();
    try {
        asset->OnAfterLoad();
    } catch (const std::exception& e) {
        // An asset that cannot finish loading (its hook raised) is not there: the error names
        // the file, and whoever refers to it finds nothing rather than half an asset.
        error = path + ": " + e.what();
        assets_.erase(path);
        return {};
    }
    return handle;
}

} // namespace engine
