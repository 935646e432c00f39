#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/InputField.h"

namespace kestrel {

class Button;
class Canvas;
class Component;
class GameObject;
class Image;
class Joystick;
class Label;
class RectTransform;
class ScrollRect;
class Slider;
class Toggle;
class Transform;

// Where a new element goes: any object, component or transform of the parent.
struct UIParent {
    Transform* transform = nullptr;
    UIParent(Transform* t) : transform(t) {}
    UIParent(GameObject* go);
    UIParent(Component* c);
};

// Builders for screens made in code, in reference units (the 1080 x 1920 layout). `size` is the
// sizeDelta: the size itself for point anchors, the growth beyond the anchors for stretched
// ones (0 fills them). `position` is the anchored position. Each returns the main component;
// its object has a RectTransform.
class UI {
public:
    static Canvas* CreateCanvas(const std::string& name, int sortOrder = 0, Transform* parent = nullptr);
    static RectTransform* CreateRect(UIParent parent, const std::string& name, const Anchors& anchors = {},
                                     const Vec2& size = {100, 100}, const Vec2& position = {0, 0});
    // A rectangle that fills its parent.
    static RectTransform* CreateFill(UIParent parent, const std::string& name);
    static Image* CreateImage(UIParent parent, const std::string& name, const std::string& sprite,
                              const Anchors& anchors = {}, const Vec2& size = {100, 100},
                              const Vec2& position = {0, 0});
    static Label* CreateLabel(UIParent parent, const std::string& name, const std::string& text, int fontSize = 40,
                              const Anchors& anchors = {}, const Vec2& size = {400, 80}, const Vec2& position = {0, 0});
    // An image button with a "Label" child filling it (no label when the text is empty).
    static Button* CreateButton(UIParent parent, const std::string& name, const std::string& sprite,
                                const std::string& text, const Anchors& anchors = {}, const Vec2& size = {300, 120},
                                const Vec2& position = {0, 0});
    // Background, "Fill Area/Fill" and "Handle Slide Area/Handle" children.
    static Slider* CreateSlider(UIParent parent, const std::string& name, const Anchors& anchors = {},
                                const Vec2& size = {600, 40}, const Vec2& position = {0, 0});
    // "Background" with a "Checkmark" child.
    static Toggle* CreateToggle(UIParent parent, const std::string& name, const Anchors& anchors = {},
                                const Vec2& size = {80, 80}, const Vec2& position = {0, 0});
    // A field with "Placeholder" and "Text" labels.
    static InputField* CreateInputField(UIParent parent, const std::string& name,
                                        InputField::ContentType type = InputField::ContentType::Standard,
                                        const Anchors& anchors = {}, const Vec2& size = {400, 90},
                                        const Vec2& position = {0, 0});
    // "Viewport" (masked) holding "Content" (top-anchored, full width, contentHeight tall) and a
    // "Scrollbar Vertical" on the right edge.
    static ScrollRect* CreateScrollView(UIParent parent, const std::string& name, float contentHeight,
                                        const Anchors& anchors = {}, const Vec2& size = {800, 1200},
                                        const Vec2& position = {0, 0});
    // A joystick area with "Background" and "Handle" images that do not catch the pointer, so
    // UI and 3D objects above the area keep their touches.
    static Joystick* CreateJoystick(UIParent parent, const std::string& name, const std::string& backgroundSprite,
                                    const std::string& handleSprite, const Anchors& anchors = Anchors::Stretch(),
                                    const Vec2& size = {0, 0}, const Vec2& position = {0, 0});
};

}  // namespace kestrel
