#pragma once
// No window: a screen of a fixed size that nothing shows, and no pointer or keys of its own (a
// script brings its own). The render service keeps its headless graphics device. Waiting for
// the next frame sleeps (a run on a hand-held clock never waits).
#include "FrontEnd.h"

#include <thread>

class HeadlessFrontEnd final : public FrontEnd {
public:
    explicit HeadlessFrontEnd(glm::ivec2 screenSize) : screenSize_(screenSize) {}

    bool PollEvents() override { return true; }
    glm::ivec2 GetScreenSize() const override { return screenSize_; }
    void Present() override {}
    engine::PointerInput* GetPointerInput() override { return nullptr; }
    engine::KeyInput* GetKeyInput() override { return nullptr; }
    bool HasGraphics() const override { return false; }
    unsigned int GetScreenFramebuffer() const override { return 0; }
    void WaitUntil(std::chrono::steady_clock::time_point until) override { std::this_thread::sleep_until(until); }
    bool IsShowing() const override { return true; }
    bool TakeUncovered() override { return false; }

private:
    glm::ivec2 screenSize_;
};
