/*
 * Drives a world by hand: a step advances the driver's clock and then runs one frame, and both
 * waits are loops of such steps.
 */
#include "engine/core/HeadlessDriver.h"

#include <thread>

namespace engine {
namespace {
std::unique_ptr<Clock> MakeClock(HeadlessClock*& out) {
    auto clock = std::make_unique<HeadlessClock>();
    out = clock.get();
    return clock;
}
} // namespace

// clock_ must stay declared before world_: members initialize in declaration order, so MakeClock
// fills the pointer after it was nulled, while ownership of the clock passes to the world.
HeadlessDriver::HeadlessDriver(float frameTime) : frameTime_(frameTime), clock_(nullptr), world_(MakeClock(clock_)) {}

void HeadlessDriver::Step(float seconds) {
    clock_->Advance(seconds);
    world_.RunFrame();
}

void HeadlessDriver::StepFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i)
        Step(seconds);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        Step();
    }
    // Tests the outcome of the last step too; with maxFrames 0 this is the only test.
    return done();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Step();
        std::this_thread::yield();
    }
    return true;
}

} // namespace engine
