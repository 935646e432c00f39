/*
 * Builds UI objects in code and gives them a shared set of generated sprites. Elements with a
 * parent start in CreateElement, which places the rect; the image and label builders add one
 * component to it, and panels, buttons and progress bars are put together from those. The builders
 * hold no state of their own: what they share is the sprite registry, which CreatePanel and
 * CreateButton fill before they use a sprite name. New objects are handed back as pointers to
 * their components.
 */
#include "game/utils/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/utils/PressScale.h"

namespace kestrel {

void UiFactory::RegisterSprites() {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    // The button sprite stands for the whole set, since the four are registered together below. A
    // sprite added to this function needs no check of its own, but one registered elsewhere under
    // the button's name would make this skip the rest.
    if (sprites.Has(kButtonSprite)) return;
    // A pill whose lower fifth is darker (the lip), with a thin dark rim; nine-sliced so the
    // ends stay round at any width.
    SpriteDesc pill;
    pill.shape = SpriteShape::RoundedRect;
    pill.cornerRadius = 44.0f;
    pill.gradient = true;
    pill.gradientTop = Color(1.0f, 1.0f, 1.0f, 1.0f);
    pill.gradientBottom = Color(0.62f, 0.62f, 0.66f, 1.0f);
    pill.outline = Color(0.05f, 0.06f, 0.12f, 0.45f);
    pill.outlineWidth = 5.0f;
    // The border is wider than the 44 unit corner radius, so the round corners lie wholly in the
    // slices that do not stretch. Raising the radius means raising the border too; the panel below
    // keeps the same margin, 44 against 40.
    pill.border = Vec4(48.0f, 48.0f, 48.0f, 48.0f);
    pill.nativeSize = Vec2(200.0f, 120.0f);
    sprites.Register(kButtonSprite, pill);

    SpriteDesc panel;
    panel.shape = SpriteShape::RoundedRect;
    panel.cornerRadius = 40.0f;
    panel.border = Vec4(44.0f, 44.0f, 44.0f, 44.0f);
    panel.nativeSize = Vec2(200.0f, 200.0f);
    sprites.Register(kPanelSprite, panel);

    const auto ribbon = [](const Color& top, const Color& bottom) {
        SpriteDesc desc;
        desc.shape = SpriteShape::Polygon;
        desc.outline = Color(1.0f, 1.0f, 1.0f, 0.9f);
        desc.outlineWidth = 5.0f;
        desc.gradient = true;
        desc.gradientTop = top;
        desc.gradientBottom = bottom;
        // The points are fractions of the sprite's size. The notches reach 0.07 in from each end,
        // about 67 units at the native width of 960, and the band fills the height from 0.12 to
        // 0.88.
        desc.polygon = {{0.0f, 0.12f}, {0.07f, 0.5f}, {0.0f, 0.88f}, {1.0f, 0.88f}, {0.93f, 0.5f}, {1.0f, 0.12f}};
        desc.nativeSize = Vec2(960.0f, 200.0f);
        return desc;
    };
    sprites.Register(kRibbonWonSprite, ribbon(Color(1.0f, 0.85f, 0.25f, 1.0f), Color(0.95f, 0.55f, 0.05f, 1.0f)));
    sprites.Register(kRibbonLostSprite, ribbon(Color(0.95f, 0.35f, 0.30f, 1.0f), Color(0.70f, 0.10f, 0.12f, 1.0f)));
}

UiFactory::Panel UiFactory::CreatePanel(const std::string& name, Transform* parent, const Vec2& anchoredPosition,
                                        const Vec2& size, const Color& header) {
    RegisterSprites();
    // The shadow is a sibling of the box and not its child, so moving or hiding the box alone
    // leaves the shadow where it was. It is 12 units larger each way and sits 16 lower, which
    // makes it show mostly along the bottom edge.
    Image* shadow = CreateImage(name + "Shadow", parent, Color(0.0f, 0.0f, 0.06f, 0.35f), Anchors::Center(),
                                anchoredPosition + Vec2(0.0f, -16.0f), size + Vec2(12.0f));
    shadow->SetSprite(kPanelSprite);
    shadow->SetType(ImageType::Sliced);
    shadow->SetRaycastTarget(false);
    Panel out;
    out.box = CreateImage(name, parent, Colors::White, Anchors::Center(), anchoredPosition, size);
    out.box->SetSprite(kPanelSprite);
    out.box->SetType(ImageType::Sliced);
    if (header.a <= 0.0f) return out;
    // With a stretched width, the x of the size is added to the parent's width: in a box 800 wide
    // the ribbon is 760 and the title 720. The title is a second child of the box, made after the
    // ribbon so that it draws over it.
    Image* ribbon = CreateImage("Header", out.box->transform(), header, Anchors::StretchTop(), Vec2(0.0f, -80.0f),
                                Vec2(-40.0f, 130.0f));
    ribbon->SetSprite(kButtonSprite);
    ribbon->SetType(ImageType::Sliced);
    ribbon->SetRaycastTarget(false);
    out.title = CreateLabel("Title", out.box->transform(), "", 56, Colors::White, Anchors::StretchTop(),
                            Vec2(0.0f, -80.0f), Vec2(-80.0f, 110.0f));
    // A long title shrinks from 56 down to 30 to stay inside its rect.
    out.title->SetBestFit(true);
    out.title->SetBestFitSizes(30, 56);
    StyleTitle(out.title, 4.0f);
    return out;
}

void UiFactory::StyleTitle(Label* label, float outline) {
    if (label == nullptr) return;
    label->SetBold(true);
    label->SetOutline(kTextOutline, outline);
    // The shadow drops a little further than the outline is thick, so it shows beneath it: an
    // outline of 4 gives an offset of 4.8.
    label->SetShadow(kTextShadow, Vec2(0.0f, -outline * 1.2f));
}

void UiFactory::AddPressAnimation(Button* button) {
    // The check makes a repeated call harmless; two PressScale components on one object would both
    // write its scale.
    if (button != nullptr && button->GetComponent<PressScale>() == nullptr) {
        button->gameObject()->AddComponent<PressScale>();
    }
}

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortOrder) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Ensure(go);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    // The 1080 x 1920 layout fits whole on every shape: 3:4 tablets get room at the sides,
    // 9:19.5 phones above and below.
    canvas->SetExpand(true);
    return canvas;
}

// The shared base of the parented builders. What `anchoredPosition` and `sizeDelta` mean depends
// on the anchors: with Stretch, a size of zero is the parent's full size and a negative one is an
// inset.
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

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, const Color& color, const Anchors& anchors,
                              const Vec2& anchoredPosition, const Vec2& sizeDelta) {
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
    // Labels let touches through, so a press on a caption reaches the button image beneath it.
    label->SetRaycastTarget(false);
    return label;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& caption,
                                const Color& color, const Anchors& anchors, const Vec2& anchoredPosition,
                                const Vec2& sizeDelta) {
    RegisterSprites();
    // The image is made even when its colour is clear, because it carries the Button component and
    // serves as its target graphic.
    Image* image = CreateImage(name, parent, color, anchors, anchoredPosition, sizeDelta);
    // A see-through button (a text link) keeps its plain look.
    if (color.a > 0.0f) {
        image->SetSprite(kButtonSprite);
        image->SetType(ImageType::Sliced);
    }
    Button* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // The caption sits a little above the middle, clear of the lip, with room at the ends.
    Label* label = CreateLabel("Label", image->transform(), caption, 44, Colors::White, Anchors::Stretch(),
                               Vec2(0.0f, 4.0f), Vec2(-36.0f, -16.0f));
    label->SetBestFit(true);
    label->SetBestFitSizes(22, 44);
    StyleTitle(label, 3.0f);
    AddPressAnimation(button);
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
    // Without a transition, switching off interaction below does not put a disabled tint on the
    // bar's colours.
    slider->SetTransition(SelectableTransition::None);
    slider->SetInteractable(false);
    return slider;
}

}  // namespace kestrel
