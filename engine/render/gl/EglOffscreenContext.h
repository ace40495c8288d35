#pragma once
// An OpenGL 3.3 core context without a window or an X server: EGL on Mesa's surfaceless
// platform (llvmpipe where there is no GPU), drawing into a framebuffer object of its own that
// stands for the screen. It plays the part a window plays for the GL device: made current when it
// opens, it stays current on this thread until it is destroyed.
//
//   std::string error;
//   auto context = engine::EglOffscreenContext::Open({540, 960}, error); // nullptr: see error
//   auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
//   device->SetScreenFramebuffer(context->GetFramebuffer());
//   device->SetScreenSize(context->GetSize());
//
// Tools (the icon renderer), a program's headless pictures and tests draw with it; nothing is
// ever shown. One context at a time per thread. Does not: present, vsync, multisample, or share
// its objects with another context.
#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

class EglOffscreenContext {
public:
    // A current context with a screen framebuffer of `size` pixels (RGBA8 colour, 24-bit depth);
    // nullptr with `error` saying why (no EGL, no surfaceless platform, no OpenGL 3.3).
    static std::unique_ptr<EglOffscreenContext> Open(glm::ivec2 size, std::string& error);
    ~EglOffscreenContext(); // the context and its framebuffer go, the display stays; nothing is current after
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    glm::ivec2 GetSize() const { return size_; }
    unsigned int GetFramebuffer() const { return framebuffer_; } // stands for the screen
    bool Resize(glm::ivec2 size); // the screen framebuffer anew (its pixels cleared); false for a size below 1
    const std::string& GetRenderer() const { return renderer_; } // "llvmpipe (LLVM 15.0.6, 256 bits)"

private:
    EglOffscreenContext() = default;
    bool MakeFramebuffer(glm::ivec2 size);
    void FreeFramebuffer();

    void* display_ = nullptr; // EGLDisplay
    void* context_ = nullptr; // EGLContext
    unsigned int framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    std::string renderer_;
};

} // namespace engine
