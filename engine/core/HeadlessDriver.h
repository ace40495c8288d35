#pragma once
// Runs a world without a window or real time: each step advances a hand-held clock by a chosen
// frame time and runs one frame. Tests, benchmarks and the headless runner use it.
//
//   engine::HeadlessDriver driver;
//   engine::Scene* scene = driver.GetWorld().CreateScene("Test");
//   driver.Step(1.0f / 30.0f);
//   driver.StepFrames(10);                       // ten frames of the default frame time
//   driver.RunUntil([&] { return done; }, 300);  // at most 300 frames
//   driver.RunUntil([&] { return loaded; }, std::chrono::seconds(30));  // at most 30 s of real time
//
// Wait by frames for what the frames themselves bring about (tweens, routines, hand-finished
// reads); wait in real time for what another thread or process does (a real disk reader, a
// sound device): the frame count such a wait takes depends on how busy the machine is.
#include "engine/core/World.h"

#include <chrono>
#include <functional>

namespace engine {

class HeadlessDriver {
public:
    explicit HeadlessDriver(float frameTime = 1.0f / 30.0f);

    World& GetWorld() { return world_; }
    HeadlessClock& GetClock() { return *clock_; }
    void Step(float seconds);                              // one frame of that length
    void Step() { Step(frameTime_); }                      // one frame of the default length
    void StepFrames(int frames) { StepFrames(frames, frameTime_); }
    void StepFrames(int frames, float seconds);
    bool RunUntil(const std::function<bool()>& done, int maxFrames); // true when done came true
    // Steps frames until `done`, for at most `limit` of real time, giving other threads the
    // processor between frames; true when done came true.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

private:
    float frameTime_;
    HeadlessClock* clock_;
    World world_;
};

} // namespace engine
