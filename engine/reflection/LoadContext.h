#pragma once
// The state of one file being loaded: which file and object are being read (for messages), how
// references resolve (assets by path, objects of the same file by local id), and the fix-ups that
// run once every object of the file exists.
//
// Errors are logged at once as "FILE: OBJECT: field 'FIELD': WHAT" and counted; loading goes on
// with the next field.
#include "engine/core/Handle.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class DataAsset;
class Object;
class TypeInfo;

// A value that cannot be stored in its field; the message says what is wrong.
struct FieldError : std::runtime_error {
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// The end of the error of a reference to an asset whose own load failed and was logged already:
// LoadContext::Error counts it but logs nothing, so that a damaged file is one error however many
// objects refer to it.
inline constexpr std::string_view kReportedBefore = " (its error was logged when it was first loaded)";

// Finds (loading if need be) the data asset stored at a path.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset, or an empty handle with `error` saying why.
    virtual Handle<DataAsset> ResolveAsset(std::string_view path, std::string& error) = 0;
};

class LoadContext {
public:
    LoadContext(std::string file, AssetResolver* assets);

    const std::string& File() const { return file_; }
    void SetObject(std::string description) { object_ = std::move(description); } // "object 'Panel' (AnswerPanel)"
    const std::string& Object() const { return object_; }
    void SetField(std::string name) { field_ = std::move(name); } // the field being read
    const std::string& Field() const { return field_; }

    void Error(std::string_view field, std::string_view message); // logs and counts (see kReportedBefore)
    void FileError(std::string_view message);                     // an error not tied to a field
    int ErrorCount() const { return errors_; }

    Handle<DataAsset> ResolveAsset(std::string_view path); // throws FieldError when it cannot
    // An asset, or with "path#name" an object inside one; throws FieldError when it cannot.
    engine::Object* ResolveObject(std::string_view reference);

    void RegisterLocal(int id, engine::Object* object); // false ids (duplicates) are reported
    engine::Object* FindLocal(int id) const;
    // Runs `fixup` once every object of the file exists; a FieldError it throws is reported
    // against the object and field (the current one when empty) being read when it was deferred.
    void Defer(std::string_view field, std::function<void()> fixup);
    void RunDeferred();

private:
    struct Deferred {
        std::string object, field;
        std::function<void()> fixup;
    };
    std::string file_;
    std::string object_;
    std::string field_;
    AssetResolver* assets_;
    int errors_ = 0;
    std::unordered_map<int, Handle<engine::Object>> locals_;
    std::vector<Deferred> deferred_;
};

} // namespace engine
