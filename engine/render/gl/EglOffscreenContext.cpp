/*
 * Makes an OpenGL context on EGL's surfaceless platform and gives it a framebuffer of its own to
 * draw into. Open takes the steps in the order EGL needs: display, API, config, context, made
 * current, then the framebuffer, which needs the current context. Each handle is stored in the
 * object as soon as it is obtained, so a failed step just returns and the destructor undoes what
 * was reached. Resize replaces the framebuffer and keeps the context.
 */
#include "engine/render/gl/EglOffscreenContext.h"

#include "engine/render/gl/internal/GlApi.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Reading the EGL error also resets it, so this has to follow the failed call directly and can be
// asked only once per failure.
std::string EglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

// Matches whole names in a space-separated list: "EGL_A" is not found in "EGL_AB", and the search
// goes on after such a partial hit. A null list, which eglQueryString gives on failure, counts as
// having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

} // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Open(glm::ivec2 size, std::string& error) {
    if (size.x < 1 || size.y < 1) {
        error = "an offscreen context needs a size of at least 1 x 1 pixels";
        return nullptr;
    }
    // The platform extension is asked of EGL itself (no display yet).
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL offers no surfaceless platform (Mesa's libegl-mesa0 is needed)";
        return nullptr;
    }
    // Extension functions are not necessarily exported by the EGL library, so the address is
    // looked up at run time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    std::unique_ptr<EglOffscreenContext> self(new EglOffscreenContext());
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = EglErrorText("the surfaceless EGL display cannot be initialised");
        return nullptr;
    }
    // Stored only once initialised: the destructor takes a null display as nothing to undo.
    self->display_ = display;
    // eglCreateContext makes a context for the API bound on this thread, and without this call
    // that is OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglErrorText("EGL cannot bind the desktop OpenGL API");
        return nullptr;
    }
    // Pairs of attribute and value, closed by EGL_NONE. The colour sizes are minimums, so a config
    // with more bits may also match.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        config = nullptr; // surfaceless contexts need no config where EGL_KHR_no_config_context is offered
        if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
            error = EglErrorText("EGL offers no RGBA8 configuration for OpenGL");
            return nullptr;
        }
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglErrorText("EGL cannot make an OpenGL 3.3 core context");
        return nullptr;
    }
    self->context_ = context;
    // With no surface there is no default framebuffer to draw to, which is why MakeFramebuffer has
    // to follow.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = EglErrorText("the OpenGL context cannot be made current without a surface");
        return nullptr;
    }
    if (const GLubyte* renderer = glGetString(GL_RENDERER))
        self->renderer_ = reinterpret_cast<const char*>(renderer);
    if (!self->MakeFramebuffer(size)) {
        error = "the offscreen framebuffer of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                " pixels is incomplete";
        return nullptr;
    }
    return self;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!display_)
        return;
    // The order matters: deleting GL objects needs their context current, and a context that is
    // still current is only marked for deletion by eglDestroyContext.
    if (context_) {
        FreeFramebuffer();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display stays initialised until the process ends (EGL hands the same one to the next
    // Open): terminating it makes Mesa unload its driver, whose own allocations then read as
    // leaks to the sanitizers of every program that drew with it.
}

// A size below 1 leaves the present framebuffer untouched. Otherwise the old one is deleted first,
// so a name taken earlier from GetFramebuffer may no longer be valid and should be read again.
bool EglOffscreenContext::Resize(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1)
        return false;
    FreeFramebuffer();
    return MakeFramebuffer(size);
}

// Leaves the new framebuffer bound, with the viewport covering it and its pixels opaque black. The
// size is recorded even when the result is false.
bool EglOffscreenContext::MakeFramebuffer(glm::ivec2 size) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    size_ = size;
    return complete;
}

// The three objects are made together, so the framebuffer's name answers for all of them. Zeroing
// the names makes a second call do nothing.
void EglOffscreenContext::FreeFramebuffer() {
    if (framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
}

} // namespace engine
