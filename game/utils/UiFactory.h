#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Anchors.h"

namespace kestrel {

class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class RectTransform;
class Slider;
class Transform;

// Small builders for the screens the shell makes in code (the loading screen, the consent
// dialog, the placeholder lobby). Sizes and positions are in reference units.
class UiFactory {
public:
    // A root overlay canvas covering the screen.
    static Canvas* CreateCanvas(const std::string& name, int sortOrder);
    static RectTransform* CreateElement(const std::string& name, Transform* parent, const Anchors& anchors,
                                        const Vec2& anchoredPosition, const Vec2& sizeDelta);
    // Stretched over the whole parent.
    static RectTransform* CreateStretched(const std::string& name, Transform* parent);
    static Image* CreateImage(const std::string& name, Transform* parent, const Color& color,
                              const Anchors& anchors, const Vec2& anchoredPosition, const Vec2& sizeDelta);
    static Label* CreateLabel(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                              const Color& color, const Anchors& anchors, const Vec2& anchoredPosition,
                              const Vec2& sizeDelta);
    // An image with a button and a centred caption label named "Label".
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& caption,
                                const Color& color, const Anchors& anchors, const Vec2& anchoredPosition,
                                const Vec2& sizeDelta);
    // A 0..1 bar: a background image, and a fill image stretched from the left to the value.
    // Not interactable: the player does not drag it.
    static Slider* CreateProgressBar(const std::string& name, Transform* parent, const Color& background,
                                     const Color& fill, const Anchors& anchors, const Vec2& anchoredPosition,
                                     const Vec2& sizeDelta);
};

}  // namespace kestrel
