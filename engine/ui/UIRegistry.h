#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

namespace kestrel {

class Canvas;
class GameObject;
class Graphic;
class Joystick;

// One graphic in a canvas's draw list, with what its parents impose on it.
struct UIElement {
    Graphic* graphic = nullptr;
    // Product of the canvas group alphas above it: multiply the graphic's colour by it.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    // Inside a RectMask: draw and hit only within clipRect (screen pixels).
    bool clipped = false;
    UIRect clipRect;
};

// Every enabled canvas, so that renderers and the event system walk the UI without searching
// scenes. Once at the start of the frame and once before rendering it re-fits the root canvases
// to the screen and re-applies the anchors below them.
class UIRegistry final : public EngineModule {
public:
    static UIRegistry& Current();

    int order() const override { return -200; }
    void OnInput() override { UpdateLayout(); }
    void OnEndOfFrame() override { UpdateLayout(); }

    // Enabled sorting roots (root canvases and nested ones that override the sorting), in draw
    // order: ascending sort order, ties by enabling order. The last one is on top. Sorted again
    // only after a canvas came, went, moved or changed its sorting; valid until then.
    const std::vector<Canvas*>& SortedCanvases() const;
    // The canvas's enabled graphics on active objects, in draw order (hierarchy order, parents
    // before children). Nested canvases with their own sorting are left to their own lists.
    void CollectElements(const Canvas* canvas, std::vector<UIElement>& out) const;
    // The joysticks that are enabled on active objects (valid until one comes or goes).
    const std::vector<Joystick*>& Joysticks() const;

    // Fits the root canvases to the screen and re-applies the anchors below the ones whose
    // placement or hierarchy changed (rect setters re-apply their own children at once).
    void UpdateLayout();
    // Called by canvases whose sort order or override changes.
    void SortingChanged() { sortedDirty_ = true; }

    // Called by canvases and joysticks as they are enabled and disabled.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(Joystick* joystick);
    void Unregister(Joystick* joystick);

private:
    struct State;
    void Walk(const GameObject* go, const Canvas* root, State state, std::vector<UIElement>& out) const;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Joystick>> joysticks_;
    std::uint64_t nextOrder_ = 0;

    mutable std::vector<Canvas*> sorted_;
    mutable bool sortedDirty_ = true;
    mutable std::uint64_t sortedHierarchy_ = 0;
    mutable std::vector<Joystick*> enabledJoysticks_;
    mutable bool joysticksDirty_ = true;
    // What the last layout saw: a change of either means every canvas is laid out again.
    bool layoutDirty_ = true;
    std::uint64_t laidOutHierarchy_ = 0;
    std::uint64_t laidOutStructure_ = 0;
};

}  // namespace kestrel
