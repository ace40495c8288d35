/*
 * Ties a registry slot to an object's lifetime: construction registers it, and destruction or an
 * earlier ReleaseId frees the slot.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {
namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
} // namespace

Object::Object(std::string name) : name_(std::move(name)), id_(ObjectRegistry::Register(this)), instanceId_(NextInstanceId()) {}

Object::~Object() { ReleaseId(); }

void Object::ReleaseId() {
    if (!id_.IsEmpty()) {
        ObjectRegistry::Unregister(id_);
        // Emptying the id makes a second call, such as the destructor's, do nothing.
        id_ = ObjectId{};
    }
}

} // namespace engine
