/*
 * Registers BoxCollider with the TypeRegistry: center and size are bound straight to the stored
 * members, while enabling goes through the SetEnabled method instead of a field.
 */
#include "engine/physics/PhysicsReflection.h"

#include "engine/physics/Physics.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void PhysicsReflection::RegisterAll() {
    TypeRegistry::Register<BoxCollider>("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
        t.Field("center", &BoxCollider::center_);
        t.Field("size", &BoxCollider::size_);
        t.EntryPointFn<bool>("SetEnabled", [](BoxCollider& c, bool on) { c.SetEnabled(on); });
    });
}

void RegisterPhysicsTypes() {
    PhysicsReflection::RegisterAll();
}

} // namespace engine
