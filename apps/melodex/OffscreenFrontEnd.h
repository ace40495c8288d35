#pragma once
// No window, but real drawing: an OpenGL context on Mesa's surfaceless EGL platform
// (engine::EglOffscreenContext) whose framebuffer stands for a screen of a fixed size that
// nothing shows. A headless run that takes pictures (--screenshot, a script's screenshot or
// checkcontrast) draws on it, so that its pictures are the screen as a window shows it; every
// other headless run keeps the headless graphics device (HeadlessFrontEnd).
//
//   std::string error;
//   auto screen = OffscreenFrontEnd::Open({540, 960}, error); // nullptr: error says why (no EGL)
//   device->SetScreenFramebuffer(screen->GetScreenFramebuffer());
//
// Like HeadlessFrontEnd it has no pointer or keys of its own (a script brings its own) and
// waiting sleeps. Built where the engine has EGL (MELODEX_RENDER_EGL); elsewhere Open says so.
// Setting __EGL_VENDOR_LIBRARY_FILENAMES to a file that is not there hides Mesa from libglvnd,
// which is how a test sees the refusal on a machine that has EGL.
#include "FrontEnd.h"

#include <memory>
#include <string>

namespace engine {
class EglOffscreenContext;
}

class OffscreenFrontEnd final : public FrontEnd {
public:
    // The largest side the host asks for, pixels (a larger screen is refused before opening):
    // a screen this wide and tall takes 512 MB of colour and depth already.
    static constexpr int kMaxSide = 8192;

    // A current context with a screen of `size` pixels; nullptr with `error` saying why.
    static std::unique_ptr<OffscreenFrontEnd> Open(glm::ivec2 size, std::string& error);
    ~OffscreenFrontEnd() override;
    OffscreenFrontEnd(const OffscreenFrontEnd&) = delete;
    OffscreenFrontEnd& operator=(const OffscreenFrontEnd&) = delete;

    bool PollEvents() override { return true; }
    glm::ivec2 GetScreenSize() const override;
    void Present() override {}
    engine::PointerInput* GetPointerInput() override { return nullptr; }
    engine::KeyInput* GetKeyInput() override { return nullptr; }
    bool HasGraphics() const override { return true; }
    unsigned int GetScreenFramebuffer() const override;
    void WaitUntil(std::chrono::steady_clock::time_point until) override;
    bool IsShowing() const override { return true; }
    bool TakeUncovered() override { return false; }

private:
    OffscreenFrontEnd() = default;
    std::unique_ptr<engine::EglOffscreenContext> context_;
};
