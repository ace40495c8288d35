#pragma once
// Declares the stored fields of the physics types (each befriends this).
namespace engine {

class PhysicsReflection {
public:
    static void RegisterAll();
};

} // namespace engine
