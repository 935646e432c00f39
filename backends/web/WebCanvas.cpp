/*
 * Runs the game on the page's canvas: it creates a WebGL 2 context, sizes the drawing buffer and
 * turns browser events into engine events. The browser callbacks are free functions that reach the
 * WebCanvas through g_canvas, which Create sets before registering them. Pointer, text and editing
 * keys go straight to EventSystem, while direction keys set flags that Update turns into a
 * joystick direction. Update has to be called repeatedly, as it also follows changes in the
 * canvas's size and pixel ratio.
 */
#include "backends/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace kestrel {

namespace {

constexpr const char* kCanvas = "#canvas";
// Touch identifiers are the browser's; the mouse is one pointer of its own.
constexpr int kWebMousePointer = kMousePointerId;

WebCanvas* g_canvas = nullptr;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    if (g_canvas == nullptr) return EM_FALSE;
    PointerPhase phase = PointerPhase::Move;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = PointerPhase::Down;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = PointerPhase::Up;
    // The system took the finger (a gesture of its own, a call): no click.
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = PointerPhase::Cancel;
    // The event also lists fingers that did not change. When a second finger lands, both are in
    // the list, and only the new one may send Down.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        // Touch ids are kept clear of the mouse's.
        g_canvas->Pointer(static_cast<int>(phase), std::abs(static_cast<int>(touch.identifier)) + 1,
                          static_cast<float>(touch.targetX), static_cast<float>(touch.targetY));
    }
    // Handled: no scrolling, zooming or emulated mouse events.
    return EM_TRUE;
}

bool g_mouseDown = false;

// Moves and releases are heard on the whole document, so they count only after a press that began
// on the canvas; the others return EM_FALSE and stay with the page.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    // Browsers report button 0 for moves, so this test filters out only the presses and releases
    // of other buttons.
    if (g_canvas == nullptr || event->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        g_mouseDown = true;
        g_canvas->Pointer(static_cast<int>(PointerPhase::Down), kWebMousePointer, static_cast<float>(event->targetX),
                          static_cast<float>(event->targetY));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!g_mouseDown) return EM_FALSE;
        g_canvas->Pointer(static_cast<int>(PointerPhase::Move), kWebMousePointer, static_cast<float>(event->targetX),
                          static_cast<float>(event->targetY));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (!g_mouseDown) return EM_FALSE;
        g_mouseDown = false;
        g_canvas->Pointer(static_cast<int>(PointerPhase::Up), kWebMousePointer, static_cast<float>(event->targetX),
                          static_cast<float>(event->targetY));
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    if (g_canvas == nullptr) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYPRESS) {
        // Control characters and DEL are not text; Enter and Backspace are handled as keys on
        // keydown.
        if (event->charCode >= 0x20 && event->charCode != 0x7F) g_canvas->Text(event->charCode);
        return EM_TRUE;
    }
    g_canvas->Key(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0);
    // Let printable keys through to keypress; keep the arrows from scrolling the page.
    const bool printable = std::strlen(event->key) == 1;
    // EM_TRUE prevents the browser's default, which on keydown would also stop the keypress that
    // carries the text. So "a" is let through and "ArrowUp" is held back.
    return printable ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (g_canvas != nullptr) g_canvas->Visibility(event->hidden != 0);
    return EM_FALSE;
}

// A key let go while another window has the focus sends no keyup here, so its flag would stay set.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    if (g_canvas != nullptr) g_canvas->ReleaseAll();
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Create(Engine& engine, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer multisamples into its own target where the settings ask for it.
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    std::unique_ptr<WebCanvas> self(new WebCanvas(engine));
    self->context_ = static_cast<int>(context);
    g_canvas = self.get();
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    // Moves and the release are followed outside the canvas too, as a held finger would be.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
    self->Update();
    return self;
}

WebCanvas::~WebCanvas() {
    if (g_canvas == this) g_canvas = nullptr;
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::Update() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    // A canvas without layout measures 0 x 0; the last real size then stays in use.
    if (cssW >= 1.0 && cssH >= 1.0) {
        cssWidth_ = cssW;
        cssHeight_ = cssH;
        // With 400 x 700 CSS pixels, a device ratio of 3 and a cap of 2, the buffer becomes 800 x
        // 1400. std::clamp requires the cap to be at least 1.
        const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, static_cast<double>(pixelRatioCap_));
        const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
        const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
        // Setting a canvas's size clears it, even to the same value, so this is done only on a
        // real change.
        if (w != fbWidth_ || h != fbHeight_) {
            fbWidth_ = w;
            fbHeight_ = h;
            emscripten_set_canvas_element_size(kCanvas, w, h);
            Screen::SetSize(w, h);
        }
    }
    ApplyKeyboardJoystick();
}

bool WebCanvas::TakeOverlayToggle() {
    const bool toggled = overlayToggle_;
    overlayToggle_ = false;
    return toggled;
}

// With a 400 x 700 canvas over an 800 x 1400 buffer, a touch at (100, 50) scales to (200, 100) and
// flips to (200, 1300).
Vec2 WebCanvas::ToScreen(float cssX, float cssY) const {
    // Events come in CSS pixels from the canvas's top left; the game's screen is in drawing
    // buffer pixels from the bottom left.
    const float sx = static_cast<float>(fbWidth_ / cssWidth_);
    const float sy = static_cast<float>(fbHeight_ / cssHeight_);
    return Vec2(cssX * sx, static_cast<float>(fbHeight_) - cssY * sy);
}

// The inverse of ToScreen: in the same case (200, 1300) goes back to (100, 50). A buffer size of 0
// uses a scale of 1 instead of dividing by zero.
Vec2 WebCanvas::ToCss(Vec2 screen) const {
    const float sx = fbWidth_ > 0 ? static_cast<float>(cssWidth_ / fbWidth_) : 1.0f;
    const float sy = fbHeight_ > 0 ? static_cast<float>(cssHeight_ / fbHeight_) : 1.0f;
    return Vec2(screen.x * sx, (static_cast<float>(fbHeight_) - screen.y) * sy);
}

void WebCanvas::Gesture() {
    if (!onFirstGesture_) return;
    // The member is emptied before the call, so the callback runs once even if it leads to another
    // gesture. It runs synchronously, still inside the browser's event handler, where actions that
    // need a user gesture are allowed.
    const std::function<void()> callback = std::move(onFirstGesture_);
    onFirstGesture_ = nullptr;
    callback();
}

void WebCanvas::Pointer(int phase, int id, float cssX, float cssY) {
    if (static_cast<PointerPhase>(phase) == PointerPhase::Down) Gesture();
    EventSystem::QueuePointer({static_cast<PointerPhase>(phase), id, ToScreen(cssX, cssY)});
}

// The code names the physical key, so the WASD keys keep their positions on other keyboard
// layouts.
void WebCanvas::Key(const char* code, bool down, bool repeat) {
    if (down) Gesture();
    const std::string key = code != nullptr ? code : "";
    // A held key must not toggle the overlay or send Enter again; only deleting text goes on.
    if (repeat) {
        if (key == "Backspace") EventSystem::QueueKey(UIKey::Backspace);
        return;
    }
    if (key == "ArrowUp" || key == "KeyW") up_ = down;
    else if (key == "ArrowDown" || key == "KeyS") down_ = down;
    else if (key == "ArrowLeft" || key == "KeyA") left_ = down;
    else if (key == "ArrowRight" || key == "KeyD") right_ = down;
    else if (key == "F3" && down) overlayToggle_ = true;
    else if (key == "Backspace" && down) EventSystem::QueueKey(UIKey::Backspace);
    else if ((key == "Enter" || key == "NumpadEnter") && down) EventSystem::QueueKey(UIKey::Enter);
    else if (key == "Escape" && down) EventSystem::QueueKey(UIKey::Escape);
}

// Queues the code point as UTF-8: U+00E9 takes two bytes, C3 A9, and U+1F600 takes four, F0 9F 98
// 80. Values from 0x110000 up leave the string empty and are dropped.
void WebCanvas::Text(unsigned codepoint) {
    std::string text;
    if (codepoint < 0x80) {
        text += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        text += static_cast<char>(0xC0 | (codepoint >> 6));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codepoint >> 12));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x110000) {
        text += static_cast<char>(0xF0 | (codepoint >> 18));
        text += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
    if (!text.empty()) EventSystem::QueueText(std::move(text));
}

void WebCanvas::Visibility(bool hidden) {
    // A repeated report of the same state is dropped, so the game does not get two pauses or two
    // resumes in a row.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        ReleaseAll();
        engine_.SendApplicationFocus(false);
        engine_.SendApplicationPause(true);
        if (onHidden_) onHidden_();
    } else {
        // Showing undoes the two calls in reverse order: resume first, then focus.
        engine_.SendApplicationPause(false);
        engine_.SendApplicationFocus(true);
    }
}

// Applies the cleared flags at once instead of at the next Update, since browsers stop animation
// frames for hidden pages.
void WebCanvas::ReleaseAll() {
    up_ = down_ = left_ = right_ = false;
    ApplyKeyboardJoystick();
}

void WebCanvas::ApplyKeyboardJoystick() {
    Vec2 direction(static_cast<float>(right_) - static_cast<float>(left_),
                   static_cast<float>(up_) - static_cast<float>(down_));
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Limits diagonals to length 1: right and down give (1, -1), which becomes about (0.71,
    // -0.71).
    if (length > 1.0f) direction /= length;
    const bool active = direction.x != 0.0f || direction.y != 0.0f;
    // Joysticks come and go with the scenes, so they are looked up while keys are held and
    // once more on release to clear them.
    if (!active && !keyboardWasActive_) return;
    keyboardWasActive_ = active;
    for (Joystick* joystick : FindObjectsOfType<Joystick>(true)) joystick->SetExternalDirection(direction);
}

}  // namespace kestrel
