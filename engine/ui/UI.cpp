/*
 * Assembles ready-made widget hierarchies out of game objects, rect transforms and components. The
 * composite builders rest on CreateRect, CreateFill, CreateImage and CreateLabel, creating the
 * child graphics first and then adding the controlling component and handing it those children.
 * Child names and nesting are fixed here, and a widget's parts are sized through anchors so that
 * they follow its root rectangle. The returned pointers are not owned by the caller's code here;
 * each component is attached to its game object.
 */
#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace kestrel {

// A null object or component becomes a null transform instead of being dereferenced.
UIParent::UIParent(GameObject* go) : transform(go ? go->transform() : nullptr) {}
UIParent::UIParent(Component* c) : transform(c ? c->transform() : nullptr) {}

Canvas* UI::CreateCanvas(const std::string& name, int sortOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

// Anchors decide what the size means. With point anchors a size of 100 x 100 is the rectangle
// itself, while with stretched anchors the same numbers are added to the parent's extent.
RectTransform* UI::CreateRect(UIParent parent, const std::string& name, const Anchors& anchors, const Vec2& size,
                              const Vec2& position) {
    GameObject* go = GameObject::Create(name, parent.transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchors);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* UI::CreateFill(UIParent parent, const std::string& name) {
    return CreateRect(parent, name, Anchors::Stretch(), Vec2(0.0f));
}

Image* UI::CreateImage(UIParent parent, const std::string& name, const std::string& sprite, const Anchors& anchors,
                       const Vec2& size, const Vec2& position) {
    RectTransform* rt = CreateRect(parent, name, anchors, size, position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    return image;
}

Label* UI::CreateLabel(UIParent parent, const std::string& name, const std::string& text, int fontSize,
                       const Anchors& anchors, const Vec2& size, const Vec2& position) {
    RectTransform* rt = CreateRect(parent, name, anchors, size, position);
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
}

// The image and the button share one object, and the image is both the art and the graphic that
// takes the state tint.
Button* UI::CreateButton(UIParent parent, const std::string& name, const std::string& sprite, const std::string& text,
                         const Anchors& anchors, const Vec2& size, const Vec2& position) {
    Image* image = CreateImage(parent, name, sprite, anchors, size, position);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    if (!text.empty()) {
        RectTransform* fill = CreateFill(image, "Label");
        auto* label = fill->gameObject()->AddComponent<Label>();
        label->SetText(text);
        // The label covers the whole button, so it is taken out of raycasts and leaves the pointer
        // to the image beneath it.
        label->SetRaycastTarget(false);
    }
    return button;
}

// The root has no graphic of its own: background, fill area and handle area are siblings under it,
// created in that order, and the Slider component sits on the root. The fill and the handle each
// get an area as parent because the slider positions them relative to their parents.
Slider* UI::CreateSlider(UIParent parent, const std::string& name, const Anchors& anchors, const Vec2& size,
                         const Vec2& position) {
    RectTransform* root = CreateRect(parent, name, anchors, size, position);
    Image* background = CreateImage(root, "Background", "", Anchors::Stretch(), Vec2(0.0f));
    background->SetColor(Color(0.25f, 0.25f, 0.25f, 1.0f));
    RectTransform* fillArea = CreateFill(root, "Fill Area");
    Image* fill = CreateImage(fillArea, "Fill", "", Anchors::Stretch(), Vec2(0.0f));
    fill->SetRaycastTarget(false);
    RectTransform* handleArea = CreateFill(root, "Handle Slide Area");
    // The handle stretches over the height of its area and takes its width from size.y, so the
    // default 600 x 40 slider gets a handle 40 wide and 40 high.
    Image* handle = CreateImage(handleArea, "Handle", "", Anchors::StretchVertical(), Vec2(size.y, 0.0f));
    auto* slider = root->gameObject()->AddComponent<Slider>();
    // The default lookup searches the slider's own object, which has no graphic, so the handle
    // must be named here to receive the tint.
    slider->SetTargetGraphic(handle);
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    return slider;
}

Toggle* UI::CreateToggle(UIParent parent, const std::string& name, const Anchors& anchors, const Vec2& size,
                         const Vec2& position) {
    RectTransform* root = CreateRect(parent, name, anchors, size, position);
    Image* background = CreateImage(root, "Background", "", Anchors::Stretch(), Vec2(0.0f));
    Image* check = CreateImage(background, "Checkmark", "", Anchors::Stretch(), Vec2(0.0f));
    // With stretched anchors a negative size shrinks the rectangle. For the default 80 x 80 toggle
    // this is -24 on each axis, leaving a 56 x 56 checkmark.
    check->rectTransform()->SetSizeDelta(size * -0.3f);
    check->SetColor(Color(0.1f, 0.1f, 0.1f, 1.0f));
    check->SetRaycastTarget(false);
    auto* toggle = root->gameObject()->AddComponent<Toggle>();
    // The root carries no graphic, so the background is given explicitly as the one to tint; the
    // checkmark is a separate graphic that shows the on state.
    toggle->SetTargetGraphic(background);
    toggle->SetCheckmark(check);
    return toggle;
}

// The image, the field component and the tint target share one object, with two overlapping labels
// as children: one for the hint and one for the entered text. Both are kept out of raycasts so
// that the pointer reaches the image.
InputField* UI::CreateInputField(UIParent parent, const std::string& name, InputField::ContentType type,
                                 const Anchors& anchors, const Vec2& size, const Vec2& position) {
    Image* image = CreateImage(parent, name, "", anchors, size, position);
    // The stretched label is 20 units narrower than the field, so a 400 wide field leaves 380 for
    // text. The text label below uses the same inset to line up with it.
    Label* placeholder = CreateLabel(image, "Placeholder", "", 36, Anchors::Stretch(), Vec2(-20.0f, 0.0f));
    placeholder->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    placeholder->SetRaycastTarget(false);
    Label* text = CreateLabel(image, "Text", "", 36, Anchors::Stretch(), Vec2(-20.0f, 0.0f));
    text->SetColor(Colors::Black);
    text->SetRaycastTarget(false);
    auto* field = image->gameObject()->AddComponent<InputField>();
    field->SetTargetGraphic(image);
    field->SetContentType(type);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    return field;
}

// The viewport and the scrollbar are siblings under the root. Only the viewport has the mask, so
// the content is clipped while the scrollbar stays outside that clipping.
ScrollRect* UI::CreateScrollView(UIParent parent, const std::string& name, float contentHeight, const Anchors& anchors,
                                 const Vec2& size, const Vec2& position) {
    Image* root = CreateImage(parent, name, "", anchors, size, position);
    // Zero alpha keeps the root image invisible while the object still has a graphic.
    root->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    RectTransform* viewport = CreateFill(root, "Viewport");
    viewport->gameObject()->AddComponent<RectMask>();
    RectTransform* content = CreateRect(viewport, "Content", Anchors::StretchTop(), Vec2(0.0f, contentHeight));
    // Pivot and anchors both lie on the top edge, so position zero puts the top of the content at
    // the top of the viewport, and a content taller than the viewport reaches out below it.
    content->SetPivot(Vec2(0.5f, 1.0f));
    content->SetAnchoredPosition(Vec2(0.0f));
    // Both anchors have x = 1 and span y from 0 to 1, which gives a strip 20 wide along the full
    // right edge. The pivot at x = 1 set next keeps that width inside the root instead of
    // straddling the edge.
    Image* track = CreateImage(root, "Scrollbar Vertical", "", Anchors{{1, 0}, {1, 1}}, Vec2(20.0f, 0.0f));
    track->rectTransform()->SetPivot(Vec2(1.0f, 1.0f));
    track->rectTransform()->SetAnchoredPosition(Vec2(0.0f));
    track->SetColor(Color(0.0f, 0.0f, 0.0f, 0.2f));
    RectTransform* slideArea = CreateFill(track, "Sliding Area");
    Image* handle = CreateImage(slideArea, "Handle", "", Anchors::Stretch(), Vec2(0.0f));
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    // The bar shares its object with the track image, which the default lookup would tint; naming
    // the handle moves the tint there.
    bar->SetTargetGraphic(handle);
    bar->SetHandleRect(handle->rectTransform());
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetVerticalScrollbar(bar);
    return scroll;
}

Joystick* UI::CreateJoystick(UIParent parent, const std::string& name, const std::string& backgroundSprite,
                             const std::string& handleSprite, const Anchors& anchors, const Vec2& size,
                             const Vec2& position) {
    // The area has no graphic; it is the rectangle that carries the Joystick component. The handle
    // is a child of the background, so moving the background carries the handle along.
    RectTransform* area = CreateRect(parent, name, anchors, size, position);
    Image* background = CreateImage(area, "Background", backgroundSprite, Anchors::Center(), Vec2(300.0f));
    background->SetRaycastTarget(false);
    Image* handle = CreateImage(background, "Handle", handleSprite, Anchors::Center(), Vec2(140.0f));
    handle->SetRaycastTarget(false);
    auto* joystick = area->gameObject()->AddComponent<Joystick>();
    joystick->SetBackground(background->rectTransform());
    joystick->SetHandle(handle->rectTransform());
    joystick->SetHandleRange(120.0f);
    return joystick;
}

}  // namespace kestrel
