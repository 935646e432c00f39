/*
 * Opens a GLFW window with an OpenGL context and turns its input into engine events. The static
 * callbacks find their object through the window's user pointer. Pointer, text and editing keys
 * are queued in EventSystem at once, while direction keys only set flags that PollEvents turns
 * into a joystick direction after the callbacks have run. Cursor positions pass through ToScreen,
 * which relies on the framebuffer size and viewport kept by UpdateFramebufferSize. Create makes
 * the context current, which later swap interval changes depend on.
 */
#include "backends/glfw/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace kestrel {

namespace {

// The last message GLFW reported, kept so that a failed init or window creation can give its
// reason.
std::string g_glfwError;

void OnGlfwError(int code, const char* description) {
    g_glfwError = description != nullptr ? description : "unknown error";
    (void)code;
}

// One GLFW library per process, shared by every window made in it.
bool InitializeGlfw(std::string& error) {
    // Set only after success, so a failed start is tried again by the next window.
    static bool initialized = false;
    if (initialized) return true;
    // GLFW accepts an error callback before glfwInit, which lets a failing init leave its message
    // in g_glfwError.
    glfwSetErrorCallback(OnGlfwError);
    if (glfwInit() != GLFW_TRUE) {
        error = "no display to open a window on (" + g_glfwError + ")";
        return false;
    }
    std::atexit(glfwTerminate);
    initialized = true;
    return true;
}

// Appends one code point as one to four UTF-8 bytes; in the longer forms the first byte tells the
// length and the others carry six bits each. U+20AC takes the three-byte branch and gives E2 82
// AC. Values from 0x110000 up append nothing, which OnChar sees as an empty string.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Create(Engine& engine, const Options& options, std::string& error) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        error = "no display to open a window on (DISPLAY is not set; run with --headless, or under xvfb-run)";
        return nullptr;
    }
    if (!InitializeGlfw(error)) return nullptr;
    // Hints persist between window creations, so they are reset before this window's own are set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Drops older messages, so the text reported below belongs to this attempt.
    g_glfwError.clear();
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (window == nullptr) {
        error = "could not open an OpenGL 3.3 window (" + g_glfwError + ")";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. Once window_ is set, the
    // destructor takes care of destroying the window.
    std::unique_ptr<GlfwWindow> self(new GlfwWindow(engine));
    self->window_ = window;
    // Set before the callbacks are installed, since each of them finds its object here.
    glfwSetWindowUserPointer(window, self.get());
    glfwMakeContextCurrent(window);
    glfwSetWindowSizeLimits(window, 120, 120, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetCursorPosCallback(window, OnCursorPos);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetKeyCallback(window, OnKey);
    glfwSetCharCallback(window, OnChar);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetWindowIconifyCallback(window, OnIconify);
    glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
    // Gives the game a screen size before the first PollEvents. The swap interval call after it
    // needs the context made current above.
    self->UpdateFramebufferSize();
    self->ApplySwapInterval();
    return self;
}

GlfwWindow::GlfwWindow(Engine& engine) : engine_(engine) {}

GlfwWindow::~GlfwWindow() {
    if (window_ != nullptr) glfwDestroyWindow(window_);
}

// glfwPollEvents runs the callbacks, so it comes first: the joystick step then sees this poll's
// key states.
void GlfwWindow::PollEvents() {
    glfwPollEvents();
    UpdateFramebufferSize();
    ApplyKeyboardJoystick();
    ApplySwapInterval();
}

void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }
bool GlfwWindow::shouldClose() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }
void GlfwWindow::RequestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }

// Reading clears the flag, so several presses between two reads count as one.
bool GlfwWindow::TakeOverlayToggle() {
    const bool toggled = overlayToggle_;
    overlayToggle_ = false;
    return toggled;
}

// Opposite keys cancel to 0. Up and right give (1, 1) with length 1.41, scaled to about (0.71,
// 0.71), so a diagonal is no stronger than a single key.
Vec2 GlfwWindow::keyboardDirection() const {
    Vec2 d(static_cast<float>(right_) - static_cast<float>(left_), static_cast<float>(up_) - static_cast<float>(down_));
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 1.0f ? d / length : d;
}

void GlfwWindow::UpdateFramebufferSize() {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    // A minimised window reports 0 x 0; the game keeps the last real size.
    if (w <= 0 || h <= 0) return;
    if (w != fbWidth_ || h != fbHeight_) {
        fbWidth_ = w;
        fbHeight_ = h;
        // The game is told the viewport's size, not the framebuffer's; ToScreen subtracts the
        // viewport's origin to match.
        viewport_ = Screen::GameViewport(w, h);
        Screen::SetSize(viewport_.width, viewport_.height);
    }
}

void GlfwWindow::ApplyKeyboardJoystick() {
    const Vec2 direction = keyboardDirection();
    const bool active = direction.x != 0.0f || direction.y != 0.0f;
    // Joysticks come and go with the scenes, so they are looked up while keys are held and once
    // more on release to clear them.
    if (!active && !keyboardWasActive_) return;
    keyboardWasActive_ = active;
    for (Joystick* joystick : FindObjectsOfType<Joystick>(true)) joystick->SetExternalDirection(direction);
}

void GlfwWindow::ApplySwapInterval() {
    const int interval = Time::vSyncCount();
    if (interval == swapInterval_) return;
    swapInterval_ = interval;
    glfwSwapInterval(interval);
}

// With a 540 x 960 window, a 1080 x 1920 framebuffer and a viewport at (0, 0), the cursor at (100,
// 200) scales to (200, 400) and flips to (200, 1520). Nothing is clamped, so a cursor left of or
// below the viewport gives negative values.
Vec2 GlfwWindow::ToScreen(double x, double y) const {
    // Cursor positions are in window coordinates from the top left; the game's screen is in
    // framebuffer pixels from the bottom left.
    int ww = 1, wh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    const double sx = ww > 0 ? static_cast<double>(fbWidth_) / ww : 1.0;
    const double sy = wh > 0 ? static_cast<double>(fbHeight_) / wh : 1.0;
    return Vec2(static_cast<float>(x * sx) - static_cast<float>(viewport_.x),
                static_cast<float>(fbHeight_ - y * sy) - static_cast<float>(viewport_.y));
}

GlfwWindow* GlfwWindow::From(GLFWwindow* window) { return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

void GlfwWindow::OnCursorPos(GLFWwindow* window, double x, double y) {
    GlfwWindow* self = From(window);
    // Without a held button there is no touch, so hovering sends nothing.
    if (self == nullptr || !self->mouseDown_) return;
    EventSystem::QueuePointer({PointerPhase::Move, kMousePointerId, self->ToScreen(x, y)});
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    GlfwWindow* self = From(window);
    if (self == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    // A press counts only while the button is up and a release only while it is down, so neither
    // is queued twice in a row.
    if (action == GLFW_PRESS && !self->mouseDown_) {
        self->mouseDown_ = true;
        EventSystem::QueuePointer({PointerPhase::Down, kMousePointerId, self->ToScreen(x, y)});
    } else if (action == GLFW_RELEASE && self->mouseDown_) {
        self->mouseDown_ = false;
        EventSystem::QueuePointer({PointerPhase::Up, kMousePointerId, self->ToScreen(x, y)});
    }
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    GlfwWindow* self = From(window);
    if (self == nullptr || action == GLFW_REPEAT) {
        // Auto-repeat matters only for deleting text; the direction flags already stay set until
        // release.
        if (self != nullptr && action == GLFW_REPEAT && key == GLFW_KEY_BACKSPACE)
            EventSystem::QueueKey(UIKey::Backspace);
        return;
    }
    const bool down = action == GLFW_PRESS;
    switch (key) {
        case GLFW_KEY_UP:
        case GLFW_KEY_W: self->up_ = down; break;
        case GLFW_KEY_DOWN:
        case GLFW_KEY_S: self->down_ = down; break;
        case GLFW_KEY_LEFT:
        case GLFW_KEY_A: self->left_ = down; break;
        case GLFW_KEY_RIGHT:
        case GLFW_KEY_D: self->right_ = down; break;
        case GLFW_KEY_F3:
            if (down) self->overlayToggle_ = true;
            break;
        case GLFW_KEY_BACKSPACE:
            if (down) EventSystem::QueueKey(UIKey::Backspace);
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            if (down) EventSystem::QueueKey(UIKey::Enter);
            break;
        case GLFW_KEY_ESCAPE:
            if (down) EventSystem::QueueKey(UIKey::Escape);
            break;
        default: break;
    }
}

void GlfwWindow::OnChar(GLFWwindow* window, unsigned codepoint) {
    if (From(window) == nullptr) return;
    std::string text;
    AppendUtf8(text, codepoint);
    if (!text.empty()) EventSystem::QueueText(std::move(text));
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    if (GlfwWindow* self = From(window)) self->engine_.SendApplicationFocus(focused == GLFW_TRUE);
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    GlfwWindow* self = From(window);
    if (self == nullptr) return;
    self->iconified_ = iconified == GLFW_TRUE;
    if (self->iconified_ && self->mouseDown_) self->mouseDown_ = false;
    self->engine_.SendApplicationPause(self->iconified_);
}

// When this runs during glfwPollEvents, the check that follows in PollEvents finds the size
// unchanged and does nothing.
void GlfwWindow::OnFramebufferSize(GLFWwindow* window, int, int) {
    if (GlfwWindow* self = From(window)) self->UpdateFramebufferSize();
}

}  // namespace kestrel
