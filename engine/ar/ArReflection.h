#pragma once
// Declares the stored fields of the AR components for scene files.
namespace engine {

class ArReflection {
public:
    static void RegisterAll();
};

void RegisterArTypes(); // once at start-up; calling again does nothing

} // namespace engine
