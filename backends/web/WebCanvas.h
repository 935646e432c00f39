#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace kestrel {

class Engine;

// The page's canvas (#canvas): a WebGL 2 context, the canvas's drawing buffer kept at its CSS
// size times the device pixel ratio (capped, see SetPixelRatioCap), touches and the mouse as
// pointers, the arrow keys and WASD as a joystick source, typed text and the editing keys for
// input fields, and the page's visibility as the game's focus and pause.
class WebCanvas {
public:
    static constexpr float kDefaultPixelRatioCap = 2.0f;

    // Null with the reason in `error` when the browser gives no WebGL 2 context.
    static std::unique_ptr<WebCanvas> Create(Engine& engine, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Applies the canvas's current size to the drawing buffer and the game's screen, and the
    // keyboard's direction to the joysticks. Call once per frame before the tick.
    void Update();

    int framebufferWidth() const { return fbWidth_; }
    int framebufferHeight() const { return fbHeight_; }
    bool hidden() const { return hidden_; }
    // The drawing buffer never has more pixels per CSS pixel than this (and never fewer than 1).
    void SetPixelRatioCap(float cap) { pixelRatioCap_ = cap < 1.0f ? 1.0f : cap; }
    float pixelRatioCap() const { return pixelRatioCap_; }
    // True once per press of F3 (the renderer's statistics overlay).
    bool TakeOverlayToggle();
    // Called when the page is hidden, after the game has been paused (its settings saved).
    void OnHidden(std::function<void()> callback) { onHidden_ = std::move(callback); }
    // Called once, inside the first touch, click or key press: browsers let a page start
    // sound only from such a gesture.
    void OnFirstGesture(std::function<void()> callback) { onFirstGesture_ = std::move(callback); }

    // A point of the game's screen (drawing buffer pixels from the bottom left) in CSS pixels
    // from the canvas's top left, where the page's events give positions.
    Vec2 ToCss(Vec2 screen) const;

    // Input handlers; public for the C callbacks of the browser's event API.
    void Pointer(int phase, int id, float cssX, float cssY);
    void Key(const char* code, bool down, bool repeat);
    void Text(unsigned codepoint);
    void Visibility(bool hidden);
    void ReleaseAll();

private:
    explicit WebCanvas(Engine& engine) : engine_(engine) {}
    Vec2 ToScreen(float cssX, float cssY) const;
    void ApplyKeyboardJoystick();
    void Gesture();

    Engine& engine_;
    int context_ = 0;
    int fbWidth_ = 0, fbHeight_ = 0;
    double cssWidth_ = 1.0, cssHeight_ = 1.0;
    float pixelRatioCap_ = kDefaultPixelRatioCap;
    bool hidden_ = false;
    bool overlayToggle_ = false;
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool keyboardWasActive_ = false;
    std::function<void()> onHidden_;
    std::function<void()> onFirstGesture_;
};

}  // namespace kestrel
