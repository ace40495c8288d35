#pragma once
// A shared object with a name, loaded from a file and referred to by many scene objects in many
// scenes. The two storage hooks run around storing and after loading its stored fields.
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {

class DataAsset : public Object {
public:
    explicit DataAsset(std::string name = {}) : Object(std::move(name)) {}

    virtual void OnBeforeStore() {} // before the stored fields are written
    virtual void OnAfterLoad() {}   // after the stored fields were read
    // An object that lives inside this asset (a sprite of an atlas, a group of a mixer), found by
    // the name after '#' in a reference "path#name"; nullptr when there is none.
    virtual Object* FindSubObject(std::string_view) { return nullptr; }

    const std::string& GetPath() const { return path_; } // the file it came from, empty if made in code
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

} // namespace engine
