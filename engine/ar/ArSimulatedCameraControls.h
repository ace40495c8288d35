#pragma once
// Lets the desktop move the simulated AR device, as a player walks about with a phone: the Up
// and Down arrow keys walk forwards and backwards along the floor, Left and Right turn. Does
// nothing unless the session's provider is the simulated one.
//
// In a scene file, on the AR camera: {"type": "ArSimulatedCameraControls"}
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class ArSimulatedCameraControls final : public Component {
public:
    static void Reflect(TypeBuilder<ArSimulatedCameraControls>& t); // its stored fields (ArSimulatedCameraControls.cpp)
    float walkSpeed = 0.8f;  // metres a second
    float turnSpeed = 60.0f; // degrees a second

protected:
    void OnUpdate() override;
};

} // namespace engine
