#pragma once
// Declares the stored fields of the UI types, most of them private (each type befriends this).
namespace engine {

class UiReflection {
public:
    static void RegisterAll();
};

} // namespace engine
