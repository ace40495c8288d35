/*
 * Presents an offscreen EGL context as a front end, or, in a build without MELODEX_OFFSCREEN,
 * refuses to open one. Open is the only way to get an object, so context_ is set before the
 * getters that forward to it can run.
 */
#include "OffscreenFrontEnd.h"

#if MELODEX_OFFSCREEN
#include "engine/render/gl/EglOffscreenContext.h"
#endif

#include <thread>

#if MELODEX_OFFSCREEN

std::unique_ptr<OffscreenFrontEnd> OffscreenFrontEnd::Open(glm::ivec2 size, std::string& error) {
    auto context = engine::EglOffscreenContext::Open(size, error);
    if (!context)
        return nullptr;
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<OffscreenFrontEnd> self(new OffscreenFrontEnd());
    self->context_ = std::move(context);
    return self;
}

// Defined here, where EglOffscreenContext is complete, because unique_ptr needs the whole type to
// delete it.
OffscreenFrontEnd::~OffscreenFrontEnd() = default;

glm::ivec2 OffscreenFrontEnd::GetScreenSize() const {
    return context_->GetSize();
}

unsigned int OffscreenFrontEnd::GetScreenFramebuffer() const {
    return context_->GetFramebuffer();
}

#else

// A build without EGL: never opened, so the members below are never reached.
namespace engine {
// Completes the type for the destructor below.
class EglOffscreenContext {};
} // namespace engine

std::unique_ptr<OffscreenFrontEnd> OffscreenFrontEnd::Open(glm::ivec2, std::string& error) {
    error = "this build of the program has no EGL (libegl-dev and libopengl-dev were not found when it was "
            "built: scripts/install-deps installs them)";
    return nullptr;
}

OffscreenFrontEnd::~OffscreenFrontEnd() = default;

glm::ivec2 OffscreenFrontEnd::GetScreenSize() const {
    return {0, 0};
}

unsigned int OffscreenFrontEnd::GetScreenFramebuffer() const {
    return 0;
}

#endif

void OffscreenFrontEnd::WaitUntil(std::chrono::steady_clock::time_point until) {
    std::this_thread::sleep_until(until);
}
