#pragma once
#include <cstdint>

namespace engine {

// The clocks a frame sees. Game time is scaled by timeScale; unscaled and real time are not.
struct Time {
    double time = 0.0;                 // game time since start (scaled)
    float deltaTime = 0.0f;            // game time of the current frame (scaled)
    double unscaledTime = 0.0;         // unscaled frame time summed since start
    float unscaledDeltaTime = 0.0f;    // unscaled duration of the current frame
    double realtimeSinceStartup = 0.0; // the clock's reading since the world was made
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f; // a longer frame (a stall) counts as this long
    int64_t frameCount = 0;            // frames begun so far; the first frame is 1
    int targetFrameRate = -1;          // frames per second the desktop loop paces to; -1: as fast as possible
};

} // namespace engine
