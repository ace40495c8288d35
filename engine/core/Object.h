#pragma once
// The root of every scene object, component and data asset: a name, a run-unique instance id and a
// registry slot through which Handle<T> finds the object while it lives.
#include "engine/core/ObjectId.h"

#include <string>

namespace engine {

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectId GetId() const { return id_; }
    int GetInstanceId() const { return instanceId_; } // unique for the run, never reused, never 0
    bool IsDestroyed() const { return id_.IsEmpty(); }
    virtual std::string ToString() const { return name_; }

protected:
    // Frees the registry slot early (destruction that completes later): handles read as empty.
    void ReleaseId();

private:
    std::string name_;
    ObjectId id_;
    int instanceId_;
};

} // namespace engine
