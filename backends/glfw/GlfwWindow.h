#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

struct GLFWwindow;

namespace kestrel {

class Engine;

// The desktop window: a resizable portrait window with an OpenGL 3.3 core context, whose
// framebuffer size is the screen size the game sees. The mouse is one touch pointer (the left
// button presses it), typed text and the editing keys go to the focused input field, and the
// arrow keys and WASD make a second joystick source that every on-screen joystick follows.
// Focus changes and minimising reach the game as its focus and pause callbacks.
class GlfwWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Kestrel";
        bool visible = true;
    };

    // Null with the reason in `error` when there is no display or no usable GL context.
    static std::unique_ptr<GlfwWindow> Create(Engine& engine, const Options& options, std::string& error);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Handles what the system queued and forwards it to the game; applies a changed vsync
    // setting and the framebuffer size to the screen.
    void PollEvents();
    void SwapBuffers();
    bool shouldClose() const;
    void RequestClose();

    // The GLFW window, for tests and tools that drive it directly.
    GLFWwindow* handle() const { return window_; }
    int framebufferWidth() const { return fbWidth_; }
    int framebufferHeight() const { return fbHeight_; }
    // Where the game draws inside the framebuffer (the screen it sees); a landscape window
    // letterboxes the portrait game.
    const Screen::Viewport& gameViewport() const { return viewport_; }
    bool iconified() const { return iconified_; }
    // True once per press of F3 (the renderer's statistics overlay).
    bool TakeOverlayToggle();
    // The direction of the arrow keys and WASD, each component -1, 0 or 1 (normalised on diagonals).
    Vec2 keyboardDirection() const;

private:
    GlfwWindow(Engine& engine);
    void UpdateFramebufferSize();
    void ApplyKeyboardJoystick();
    void ApplySwapInterval();

    static GlfwWindow* From(GLFWwindow* window);
    static void OnCursorPos(GLFWwindow* window, double x, double y);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* window, unsigned codepoint);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnFramebufferSize(GLFWwindow* window, int width, int height);

    Vec2 ToScreen(double x, double y) const;

    Engine& engine_;
    GLFWwindow* window_ = nullptr;
    int fbWidth_ = 0, fbHeight_ = 0;
    Screen::Viewport viewport_;
    bool mouseDown_ = false;
    bool iconified_ = false;
    bool overlayToggle_ = false;
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool keyboardWasActive_ = false;
    int swapInterval_ = -1;
};

}  // namespace kestrel
