#pragma once
// Declares the stored fields of the render types, some of them private (each type befriends this).
namespace engine {

class RenderReflection {
public:
    static void RegisterAll();
};

} // namespace engine
