/*
 * Registers the box collider's scene-file name; its fields are described in BoxCollider::Reflect.
 */
#include "engine/physics/PhysicsReflection.h"

#include "engine/physics/Physics.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void PhysicsReflection::RegisterAll() {
    TypeRegistry::Register<BoxCollider>("BoxCollider");
}

void RegisterPhysicsTypes() {
    PhysicsReflection::RegisterAll();
}

} // namespace engine
