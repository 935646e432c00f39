#include "game/utils/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace kestrel {

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortOrder) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Ensure(go);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

RectTransform* UiFactory::CreateElement(const std::string& name, Transform* parent, const Anchors& anchors,
                                        const Vec2& anchoredPosition, const Vec2& sizeDelta) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rect = RectTransform::Ensure(go);
    rect->SetAnchors(anchors);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

RectTransform* UiFactory::CreateStretched(const std::string& name, Transform* parent) {
    return CreateElement(name, parent, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, const Color& color,
                              const Anchors& anchors, const Vec2& anchoredPosition, const Vec2& sizeDelta) {
    RectTransform* rect = CreateElement(name, parent, anchors, anchoredPosition, sizeDelta);
    Image* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Label* UiFactory::CreateLabel(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                              const Color& color, const Anchors& anchors, const Vec2& anchoredPosition,
                              const Vec2& sizeDelta) {
    RectTransform* rect = CreateElement(name, parent, anchors, anchoredPosition, sizeDelta);
    Label* label = rect->gameObject()->AddComponent<Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& caption,
                                const Color& color, const Anchors& anchors, const Vec2& anchoredPosition,
                                const Vec2& sizeDelta) {
    Image* image = CreateImage(name, parent, color, anchors, anchoredPosition, sizeDelta);
    Button* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    CreateLabel("Label", image->transform(), caption, 44, Colors::White, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    return button;
}

Slider* UiFactory::CreateProgressBar(const std::string& name, Transform* parent, const Color& background,
                                     const Color& fill, const Anchors& anchors, const Vec2& anchoredPosition,
                                     const Vec2& sizeDelta) {
    Image* back = CreateImage(name, parent, background, anchors, anchoredPosition, sizeDelta);
    back->SetRaycastTarget(false);
    RectTransform* area = CreateStretched("Fill Area", back->transform());
    Image* fillImage = CreateImage("Fill", area->transform(), fill, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    fillImage->SetRaycastTarget(false);
    Slider* slider = back->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fillImage->rectTransform());
    slider->SetTransition(SelectableTransition::None);
    slider->SetInteractable(false);
    return slider;
}

}  // namespace kestrel
