/*
 * Runs a GLFW window with an OpenGL 3.3 core context and turns its events into engine input. Open
 * starts GLFW, creates the window and makes its context current; the constructor then hooks up the
 * callbacks, and the destructor undoes both window and library. GLFW calls the static callbacks
 * with its own handle, so From recovers the object from the window's user pointer. They feed the
 * mouse and key state or raise the uncovered flag, and they run while PollEvents or WaitUntil is
 * processing events.
 */
#include "DesktopWindow.h"
#include "WindowIcon.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <iterator>
#include <vector>
#include <optional>

namespace {

// GLFW hands its error text only to a callback, so it is kept here until Open builds its message.
// Open clears it first, so an earlier failure is not reported again.
std::string g_lastError;
void OnGlfwError(int, const char* description) {
    g_lastError = description ? description : "unknown GLFW error";
}

// The three ranges need engine::Key to keep letters, digits and F1 to F12 in unbroken runs in
// GLFW's order: GLFW_KEY_C is 2 past GLFW_KEY_A, so it becomes Key::A + 2. An empty result makes
// OnKey ignore the key.
std::optional<engine::Key> ToKey(int key) {
    using engine::Key;
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key - GLFW_KEY_A));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - GLFW_KEY_0));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - GLFW_KEY_F1));
    switch (key) {
    case GLFW_KEY_SPACE:
        return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return Key::Enter;
    case GLFW_KEY_ESCAPE:
        return Key::Escape;
    case GLFW_KEY_TAB:
        return Key::Tab;
    case GLFW_KEY_BACKSPACE:
        return Key::Backspace;
    case GLFW_KEY_DELETE:
        return Key::Delete;
    case GLFW_KEY_LEFT:
        return Key::Left;
    case GLFW_KEY_RIGHT:
        return Key::Right;
    case GLFW_KEY_UP:
        return Key::Up;
    case GLFW_KEY_DOWN:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(glm::ivec2 size, const char* title, std::string& error) {
    // GLFW allows this before glfwInit, and it has to come first for the reason of a failed start
    // to be caught.
    glfwSetErrorCallback(OnGlfwError);
    g_lastError.clear();
    if (!glfwInit()) {
        error = "no display to open a window on (" +
                (g_lastError.empty() ? std::string("GLFW did not start") : g_lastError) + ")";
        return nullptr;
    }
    // Hints apply to windows created afterwards, so they must all precede glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(size.x, size.y, title, nullptr, nullptr);
    if (!window) {
        error = "cannot open an OpenGL 3.3 window (" +
                (g_lastError.empty() ? std::string("no reason given") : g_lastError) + ")";
        // No DesktopWindow exists yet whose destructor would shut GLFW down.
        glfwTerminate();
        return nullptr;
    }
    // Small enough for any desk, large enough that every screen still fits its controls.
    glfwSetWindowSizeLimits(window, kMinWindowSize.x, kMinWindowSize.y, GLFW_DONT_CARE, GLFW_DONT_CARE);
    // The swap interval belongs to the current context, so this must come before it is set.
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0); // the host paces frames to the game's target rate itself
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window));
}

DesktopWindow::DesktopWindow(GLFWwindow* window) : window_(window) {
    // Set before any callback is registered, since each one reaches the object through it.
    glfwSetWindowUserPointer(window_, this);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetWindowRefreshCallback(window_, OnRefresh);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    UpdateSizes();
    double x = 0.0, y = 0.0;
    // The cursor callback reports only movement, so the starting position is read once here.
    glfwGetCursorPos(window_, &x, &y);
    mouse_.OnCursor({static_cast<float>(x), static_cast<float>(y)});
}

void DesktopWindow::SetIcon(const std::vector<WindowIcon>& icons) {
    if (icons.empty())
        return; // the system's own icon stays
    std::vector<GLFWimage> images;
    for (const WindowIcon& icon : icons)
        images.push_back({icon.size, icon.size, const_cast<unsigned char*>(icon.pixels.data())});
    glfwSetWindowIcon(window_, static_cast<int>(images.size()), images.data()); // GLFW copies them
}

DesktopWindow::~DesktopWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

DesktopWindow* DesktopWindow::From(GLFWwindow* window) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

// Cursor positions come in screen coordinates but the drawable area is in pixels. On a display
// scaled by two, a 540x960 window has a 1080x1920 framebuffer, so the mouse is given both sizes.
void DesktopWindow::UpdateSizes() {
    int w = 0, h = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window_, &w, &h);
    glfwGetFramebufferSize(window_, &fw, &fh);
    mouse_.SetWindowSize({static_cast<float>(w), static_cast<float>(h)}, {fw, fh});
}

bool DesktopWindow::PollEvents() {
    UpdateSizes(); // before the events, so that their positions map onto the current size
    glfwPollEvents();
    return !glfwWindowShouldClose(window_);
}

glm::ivec2 DesktopWindow::GetScreenSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {w, h};
}

void DesktopWindow::Present() {
    glfwSwapBuffers(window_);
}

void DesktopWindow::WaitUntil(std::chrono::steady_clock::time_point until) {
    // Each event wakes the wait once; at most a minute at a time, whatever the caller asks.
    for (;;) {
        // Measured again after every wake: with 150 seconds left and no events, the waits are
        // about 60, 60 and 30 seconds. A close request ends the loop early.
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0.0 || glfwWindowShouldClose(window_))
            return;
        glfwWaitEventsTimeout(std::min(left, 60.0));
    }
}

bool DesktopWindow::IsShowing() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return w > 0 && h > 0 && glfwGetWindowAttrib(window_, GLFW_VISIBLE) && !glfwGetWindowAttrib(window_, GLFW_ICONIFIED);
}

// Reading clears the flag, so several refreshes between two calls count as one.
bool DesktopWindow::TakeUncovered() {
    const bool uncovered = uncovered_;
    uncovered_ = false;
    return uncovered;
}

void DesktopWindow::RequestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void DesktopWindow::OnCursor(GLFWwindow* window, double x, double y) {
    From(window)->mouse_.OnCursor({static_cast<float>(x), static_cast<float>(y)});
}

void DesktopWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button == GLFW_MOUSE_BUTTON_LEFT && action != GLFW_REPEAT)
        From(window)->mouse_.OnButton(action == GLFW_PRESS);
}

void DesktopWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    const auto mapped = ToKey(key);
    // Dropping repeats means a held key gives one Press, then one Release.
    if (!mapped || action == GLFW_REPEAT)
        return;
    if (action == GLFW_PRESS)
        From(window)->keys_.Press(*mapped);
    else
        From(window)->keys_.Release(*mapped);
}

void DesktopWindow::OnRefresh(GLFWwindow* window) {
    From(window)->uncovered_ = true;
}

void DesktopWindow::OnIconify(GLFWwindow* window, int iconified) {
    if (!iconified)
        From(window)->uncovered_ = true;
}

void DesktopWindow::OnFocus(GLFWwindow* window, int focused) {
    if (focused)
        return;
    // Whatever was held is let go: the window will not hear it come up.
    From(window)->mouse_.Cancel();
    From(window)->keys_.ReleaseAll();
}
