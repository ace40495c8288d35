#pragma once
// A hidden window with an OpenGL context, for the tests that draw for real (run under xvfb-run).
// One per test program: open it in SetUpTestSuite, close it in TearDownTestSuite, and skip a test
// when it could not be opened (no display).
#include <GLFW/glfw3.h>

class GlTestContext {
public:
    enum class Api { Core33, Es30 };

    // Makes the context current; false when no display can be had.
    static bool Open(int width, int height, const char* title, Api api = Api::Core33) {
        if (Window() || !glfwInit())
            return Window() != nullptr;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        if (api == Api::Es30) {
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        } else {
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
            glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
            glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        }
        Window() = glfwCreateWindow(width, height, title, nullptr, nullptr);
        if (Window())
            glfwMakeContextCurrent(Window());
        return Window() != nullptr;
    }
    static void Close() {
        if (Window())
            glfwDestroyWindow(Window());
        Window() = nullptr;
        glfwTerminate();
    }
    static GLFWwindow* Get() { return Window(); } // nullptr when not open

private:
    static GLFWwindow*& Window() {
        static GLFWwindow* window = nullptr;
        return window;
    }
};
