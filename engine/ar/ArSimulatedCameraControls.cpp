/*
 * Turns held arrow keys into movement of the simulated device, scaled by the frame's time.
 */
#include "engine/ar/ArSimulatedCameraControls.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/ar/ArSession.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"

namespace engine {

void ArSimulatedCameraControls::OnUpdate() {
    SimulatedArProvider* device = GetWorld().GetService<ArSession>().GetSimulated();
    if (!device)
        return;
    const Keyboard& keys = GetWorld().GetService<Keyboard>();
    // Unscaled time keeps the speeds in real seconds even when game time is slowed or stopped.
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    // Opposite keys held together cancel to 0. With walkSpeed 0.8 and a frame of 0.02 s, Up moves
    // the device 0.016 m.
    const float walk = (keys.GetKey(Key::Up) ? 1.0f : 0.0f) - (keys.GetKey(Key::Down) ? 1.0f : 0.0f);
    const float turn = (keys.GetKey(Key::Left) ? 1.0f : 0.0f) - (keys.GetKey(Key::Right) ? 1.0f : 0.0f);
    if (walk != 0.0f)
        device->MoveCamera(walk * walkSpeed * dt, 0.0f);
    if (turn != 0.0f)
        device->TurnCamera(turn * turnSpeed * dt, 0.0f);
}

void ArSimulatedCameraControls::Reflect(TypeBuilder<ArSimulatedCameraControls>& t) {
    t.Field("walkSpeed", &ArSimulatedCameraControls::walkSpeed);
    t.Field("turnSpeed", &ArSimulatedCameraControls::turnSpeed);
}

} // namespace engine
