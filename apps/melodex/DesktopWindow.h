#pragma once
// The desktop front-end: a resizable GLFW window with an OpenGL 3.3 core context, current on this
// thread from Open until the window is destroyed. The mouse is the first touch (pointer 0: its
// primary button down, moving, up) and the keyboard reads as engine keys.
//
//   std::string error;
//   auto window = DesktopWindow::Open({540, 960}, "Melodex", error);   // nullptr: see error
//   auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
//   while (window->PollEvents()) { ...draw...; window->Present(); window->WaitUntil(nextFrame); }
//
// Waiting sleeps in glfwWaitEventsTimeout until an event or the time: an idle window costs
// nothing between frames. Minimised or hidden, IsShowing is false; uncovered or restored, it
// says so once (TakeUncovered), since the system does not keep what was shown.
// Only one window at a time; GLFW is set up by the first Open and shut down with the window. The
// window carries the program's icon once the host hands it over (SetIcon, from the content's
// app icons) and is never resized below kMinWindowSize.
#include "FrontEnd.h"
#include "engine/input/MousePointerInput.h"
#include "engine/input/QueuedKeyInput.h"

#include <memory>
#include <string>

struct GLFWwindow;

class DesktopWindow final : public FrontEnd {
public:
    static constexpr glm::ivec2 kMinWindowSize{360, 360}; // screen coordinates

    // A window of `size` (screen coordinates); nullptr with `error` saying why (no display, no
    // OpenGL 3.3) when it cannot be made.
    static std::unique_ptr<DesktopWindow> Open(glm::ivec2 size, const char* title, std::string& error);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool PollEvents() override;
    glm::ivec2 GetScreenSize() const override;
    void Present() override;
    engine::PointerInput* GetPointerInput() override { return &mouse_; }
    engine::KeyInput* GetKeyInput() override { return &keys_; }
    bool HasGraphics() const override { return true; }
    unsigned int GetScreenFramebuffer() const override { return 0; }
    void SetIcon(const std::vector<WindowIcon>& icons) override; // none: the system's icon stays
    void WaitUntil(std::chrono::steady_clock::time_point until) override;
    bool IsShowing() const override;
    bool TakeUncovered() override;

    void RequestClose(); // PollEvents answers false from now on

private:
    explicit DesktopWindow(GLFWwindow* window);
    void UpdateSizes();
    static DesktopWindow* From(GLFWwindow* window);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnRefresh(GLFWwindow* window);
    static void OnIconify(GLFWwindow* window, int iconified);

    GLFWwindow* window_;
    engine::MousePointerInput mouse_;
    engine::QueuedKeyInput keys_; // filled from the key callback
    bool uncovered_ = false;      // from the refresh and iconify callbacks
};
