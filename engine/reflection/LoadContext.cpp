/*
 * Turns trouble met while reading one file into logged, counted messages, and looks up what its
 * values refer to. The Resolve methods log nothing themselves: they throw FieldError, which
 * RunDeferred catches for fix-ups and passes to Error. Error takes the object's name from object_
 * but the field only from its argument, so object_ must be current when it is called. RunDeferred
 * belongs after the RegisterLocal calls, since fix-ups may look for any local id.
 */
#include "engine/reflection/LoadContext.h"

#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"

namespace engine {

LoadContext::LoadContext(std::string file, AssetResolver* assets) : file_(std::move(file)), assets_(assets) {}

void LoadContext::Error(std::string_view field, std::string_view message) {
    if (message.ends_with(kReportedBefore)) { // its file's own error said it, once
        ++errors_;
        return;
    }
    std::string text = file_;
    if (!object_.empty())
        text += ": " + object_;
    if (!field.empty())
        text += ": field '" + std::string(field) + "'";
    text += ": ";
    text += message;
    Log::Error(text);
    ++errors_;
}

void LoadContext::FileError(std::string_view message) {
    Log::Error(file_ + ": " + std::string(message));
    ++errors_;
}

Handle<DataAsset> LoadContext::ResolveAsset(std::string_view path) {
    if (!assets_)
        throw FieldError("cannot refer to asset '" + std::string(path) + "' here");
    std::string error;
    Handle<DataAsset> asset = assets_->ResolveAsset(path, error);
    if (!asset)
        throw FieldError(error.empty() ? "asset '" + std::string(path) + "' not found" : error);
    // (an asset that failed before comes with an error ending in kReportedBefore: Error drops it)
    return asset;
}

engine::Object* LoadContext::ResolveObject(std::string_view reference) {
    const auto hash = reference.find('#');
    // Without '#' the whole reference is a path. "a.json#Title" splits at 6 into "a.json" and
    // "Title"; "a.json#" has an empty name and ends in the FieldError below.
    if (hash == std::string_view::npos)
        return ResolveAsset(reference).Get();
    const std::string_view name = reference.substr(hash + 1);
    DataAsset* asset = ResolveAsset(reference.substr(0, hash)).Get();
    engine::Object* inside = name.empty() ? nullptr : asset->FindSubObject(name);
    if (!inside)
        throw FieldError("'" + std::string(reference.substr(0, hash)) + "' holds nothing named '" + std::string(name) + "'");
    return inside;
}

void LoadContext::RegisterLocal(int id, engine::Object* object) {
    // emplace keeps the first object under a repeated id, so later look-ups still find that one.
    if (!locals_.emplace(id, Handle<engine::Object>(object)).second)
        FileError("local id " + std::to_string(id) + " is used twice");
}

engine::Object* LoadContext::FindLocal(int id) const {
    auto it = locals_.find(id);
    return it == locals_.end() ? nullptr : it->second.Get();
}

void LoadContext::Defer(std::string_view field, std::function<void()> fixup) {
    deferred_.push_back(Deferred{object_, field.empty() ? field_ : std::string(field), std::move(fixup)});
}

void LoadContext::RunDeferred() {
    // A fix-up may defer more (a record inside a signal...): walk by index.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // A copy, not a reference: the fix-up may call Defer, whose push_back can reallocate
        // deferred_ while it runs.
        Deferred d = deferred_[i];
        const std::string savedObject = object_, savedField = field_;
        object_ = d.object;
        field_ = d.field;
        try {
            d.fixup();
        } catch (const FieldError& e) {
            Error(d.field, e.what());
        }
        object_ = savedObject;
        field_ = savedField;
    }
    deferred_.clear();
}

} // namespace engine
