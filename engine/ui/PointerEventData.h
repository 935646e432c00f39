#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class GameObject;

enum class PointerPhase { Down, Move, Up, Cancel };

// The mouse's pointer id; touches use 0 and up.
inline constexpr int kMousePointerId = -1;

// One raw pointer event, as the window backend or the test driver queues it: pixels, origin
// bottom-left.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vec2 position{0.0f};
};

// Keys that edit a focused input field.
enum class UIKey { Backspace, Enter, Escape };

// What a pointer handler is told. The object pointers are valid during the call only.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    Vec2 delta{0.0f};
    Vec2 pressPosition{0.0f};
    // The object that took the press (its down handler, else its click handler).
    GameObject* pointerPress = nullptr;
    // The object hit at the press.
    GameObject* rawPointerPress = nullptr;
    // The object under the pointer now.
    GameObject* pointerCurrent = nullptr;
    // The object receiving the drag.
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // Still a click if released now.
    bool eligibleForClick = false;
    // A potential-drag handler may clear it to receive drags from the first move.
    bool useDragThreshold = true;
    // The object under the pointer is a UI element (not a 3D object).
    bool overUI = false;
};

}  // namespace kestrel
