/*
 * Keeps an offscreen framebuffer with multisampled colour and depth, built lazily: SetSamples only
 * records the settings, Bind makes the objects at the size asked for, and Resolve copies the
 * colour to framebuffer 0. The caller's drawn mark tells Resolve whether there is work. Delete
 * clears that mark too, so remaking the buffer drops drawing not yet resolved.
 */
#include "engine/render/gl/internal/GlMultisampledScreen.h"

#include "engine/core/Log.h"
#include "engine/render/gl/internal/GlApi.h"

#include <string>

namespace engine {

void GlMultisampledScreen::SetSamples(int samples, unsigned int colorFormat) {
    failed_ = false;
    if (samples < 2) {
        samples_ = 0;
        Delete();
        return;
    }
    // Repeating the current settings keeps the buffer and whatever is drawn in it.
    if (samples != samples_ || colorFormat != colorFormat_)
        Delete(); // made again at the next Bind
    samples_ = samples;
    colorFormat_ = colorFormat;
}

bool GlMultisampledScreen::Bind(glm::ivec2 size) {
    if (!IsOn() || size.x < 1 || size.y < 1)
        return false;
    if (framebuffer_ && size_ == size) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    // Storage has a fixed size, so going from 800x600 to 1024x768 starts again with new objects of
    // undefined content.
    Delete();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, colorFormat_, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("the multisampled screen (" + std::to_string(size.x) + "x" + std::to_string(size.y) + ", " +
                   std::to_string(samples_) + " samples) is incomplete: status " + std::to_string(status) +
                   "; the screen is drawn without");
        // Deleting the bound framebuffer makes GL fall back to framebuffer 0, so a failed Bind
        // does not leave the incomplete one bound.
        Delete();
        failed_ = true;
        return false;
    }
    size_ = size;
    return true;
}

bool GlMultisampledScreen::Resolve(bool stillDrawing) {
    if (!drawn_)
        return false;
    drawn_ = stillDrawing;
    if (!framebuffer_)
        return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test clips blits as well; a rectangle left from a pass would limit the copy to
    // that part of the window.
    glDisable(GL_SCISSOR_TEST);
    // Both rectangles are equal because a multisampled source cannot be scaled. Depth stays
    // behind.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlMultisampledScreen::Delete() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (color_)
        glDeleteRenderbuffers(1, &color_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Delete do nothing and send the next Bind down the remaking path.
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
    drawn_ = false;
}

} // namespace engine
