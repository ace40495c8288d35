#pragma once
// The GL device's multisampled copy of the screen: a framebuffer of multisampled colour and depth
// renderbuffers at the screen's size, which the passes that ask for smooth edges draw into and
// which is resolved (blitted) onto the window's framebuffer. Only the device's sources include
// this header; the device decides when to bind and resolve it.
//
//   screen.SetSamples(4, GL_RGBA8);        // the window's colour format: a resolve copies between equal ones
//   if (screen.Bind(size)) { ...draw...; screen.SetDrawn(true); }
//   screen.Resolve(false);                 // onto framebuffer 0, when something was drawn
//   screen.Delete();                       // while the context is current (nothing is freed on destruction)
#include <glm/vec2.hpp>

namespace engine {

class GlMultisampledScreen {
public:
    // samples below 2: off (what there is goes). Clears an earlier failure.
    void SetSamples(int samples, unsigned int colorFormat);
    bool IsOn() const { return samples_ > 0 && !failed_; }

    // Binds it, made or remade at `size`; false when it is off or cannot be made (logged once, and
    // off until SetSamples again).
    bool Bind(glm::ivec2 size);
    void SetDrawn(bool drawn) { drawn_ = drawn; } // holds drawing not yet resolved (or not any more)
    bool IsDrawn() const { return drawn_; }
    // Blits it onto the window's framebuffer (0) if drawn; `stillDrawing`: a pass goes on drawing
    // into it (a read of the screen meanwhile), so it stays marked. True when it blitted, leaving
    // framebuffer 0 bound and the scissor test off.
    bool Resolve(bool stillDrawing);
    bool IsMade() const { return framebuffer_ != 0; }
    glm::ivec2 Size() const { return size_; }
    unsigned int Framebuffer() const { return framebuffer_; }
    void Delete();

private:
    int samples_ = 0;              // 0: off
    unsigned int colorFormat_ = 0; // the window's
    unsigned int framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    bool drawn_ = false;  // holds drawing not yet resolved onto the screen
    bool failed_ = false; // could not be made: passes draw straight onto the screen
};

} // namespace engine
