#include "game/content/hud/HudContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UI.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/content/UiFactory.h"

namespace kestrel {

namespace {

const Color kBarColor{0.10f, 0.12f, 0.18f, 0.75f};
const Color kLockedColor{0.45f, 0.47f, 0.52f, 1.0f};

constexpr const char* kFogSprite = "hud_fog";
constexpr const char* kJoystickBaseSprite = "joystick_base";
constexpr const char* kJoystickHandleSprite = "joystick_handle";

void RegisterHudSprites() {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    if (!sprites.Has(kFogSprite)) {
        SpriteDesc fog;
        fog.gradient = true;
        fog.gradientTop = Colors::White;
        fog.gradientBottom = Color(1.0f, 1.0f, 1.0f, 0.0f);
        sprites.Register(kFogSprite, fog);
    }
    if (!sprites.Has(kJoystickBaseSprite)) {
        SpriteDesc base;
        base.shape = SpriteShape::Ring;
        base.fill = Color(1.0f, 1.0f, 1.0f, 0.45f);
        base.innerRatio = 0.8f;
        base.nativeSize = Vec2(260.0f);
        sprites.Register(kJoystickBaseSprite, base);
    }
    if (!sprites.Has(kJoystickHandleSprite)) {
        SpriteDesc handle;
        handle.shape = SpriteShape::Circle;
        handle.fill = Color(1.0f, 1.0f, 1.0f, 0.8f);
        handle.nativeSize = Vec2(120.0f);
        sprites.Register(kJoystickHandleSprite, handle);
    }
}

Label* BarLabel(const std::string& name, Transform* parent, const Vec2& position, Ref<Image>* icon,
                const Color& tint) {
    Image* bar =
        UiFactory::CreateImage(name, parent, kBarColor, Anchors::TopLeft(), position, Vec2(300.0f, 80.0f));
    bar->SetRaycastTarget(false);
    Image* mark = UiFactory::CreateImage("Icon", bar->transform(), tint, Anchors::Left(), Vec2(40.0f, 0.0f),
                                         Vec2(60.0f, 60.0f));
    mark->SetRaycastTarget(false);
    if (icon != nullptr) *icon = mark;
    Label* label = UiFactory::CreateLabel("Amount", bar->transform(), "0", 44, Colors::White,
                                          Anchors::Stretch(), Vec2(40.0f, 0.0f), Vec2(-90.0f, 0.0f));
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

TopUIBehaviour* HudContent::Build(int sortOrder, Joystick*& joystick) {
    RegisterHudSprites();
    Canvas* canvas = UiFactory::CreateCanvas("TopUI", sortOrder);
    Transform* root = canvas->transform();
    auto* top = canvas->gameObject()->AddComponent<TopUIBehaviour>();

    // Haze over the far end of the track: the upper part of the screen, fading out downwards.
    Image* fog = UiFactory::CreateImage("Fog", root, Color(1.0f, 1.0f, 1.0f, 0.0f),
                                        Anchors{{0.0f, 0.45f}, {1.0f, 1.0f}}, Vec2(0.0f), Vec2(0.0f));
    fog->SetSprite(kFogSprite);
    fog->SetRaycastTarget(false);
    top->fog = fog;

    // The stick covers the screen, under the bars and buttons drawn after it. An invisible
    // graphic makes it catch touches before the level's 3D objects do; the character hides it in
    // the lobby, where the garage takes the touches.
    joystick = UI::CreateJoystick(root, "Joystick", kJoystickBaseSprite, kJoystickHandleSprite);
    auto* area = joystick->gameObject()->AddComponent<Image>();
    area->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    area->SetRaycastTarget(true);

    RectTransform* horizontal = UiFactory::CreateElement("HorizontalBars", root, Anchors::StretchTop(),
                                                         Vec2(0.0f, -70.0f), Vec2(0.0f, 100.0f));
    top->horizontalBarsLayout = horizontal->gameObject();
    const Color coin{1.0f, 0.80f, 0.15f, 1.0f}, gem{0.35f, 0.85f, 0.45f, 1.0f},
        ticket{0.95f, 0.45f, 0.55f, 1.0f};
    top->coinsLabelHorizontal =
        BarLabel("CoinsBar", horizontal->transform(), Vec2(190.0f, -50.0f), &top->coinIcon, coin);
    top->gemsLabelHorizontal =
        BarLabel("GemsBar", horizontal->transform(), Vec2(510.0f, -50.0f), &top->gemIcon, gem);
    top->ticketsLabelHorizontal =
        BarLabel("TicketsBar", horizontal->transform(), Vec2(830.0f, -50.0f), &top->ticketIcon, ticket);

    RectTransform* vertical = UiFactory::CreateElement("VerticalBars", root, Anchors::TopLeft(),
                                                       Vec2(200.0f, -220.0f), Vec2(320.0f, 300.0f));
    top->verticalBarsLayout = vertical->gameObject();
    top->coinsLabelVertical =
        BarLabel("CoinsBar", vertical->transform(), Vec2(160.0f, -50.0f), nullptr, coin);
    top->gemsLabelVertical = BarLabel("GemsBar", vertical->transform(), Vec2(160.0f, -150.0f), nullptr, gem);
    top->ticketsLabelVertical =
        BarLabel("TicketsBar", vertical->transform(), Vec2(160.0f, -250.0f), nullptr, ticket);

    top->settingsButton = UiFactory::CreateButton("SettingsButton", root, "", kBarColor, Anchors::TopRight(),
                                                  Vec2(-80.0f, -210.0f), Vec2(110.0f, 110.0f));

    RectTransform* keys =
        UiFactory::CreateElement("KeysBar", root, Anchors::Top(), Vec2(0.0f, -210.0f), Vec2(300.0f, 90.0f));
    top->keysBarContainer = keys->gameObject();
    Ref<GameObject>* keyRefs[] = {&top->key1Active, &top->key2Active, &top->key3Active};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at(-90.0f + 90.0f * static_cast<float>(i), 0.0f);
        UiFactory::CreateImage("Key" + std::to_string(i + 1), keys->transform(), kLockedColor,
                               Anchors::Center(), at, Vec2(70.0f, 70.0f))
            ->SetRaycastTarget(false);
        Image* active =
            UiFactory::CreateImage("Key" + std::to_string(i + 1) + "Active", keys->transform(),
                                   Color(1.0f, 0.85f, 0.2f, 1.0f), Anchors::Center(), at, Vec2(70.0f));
        active->SetRaycastTarget(false);
        *keyRefs[i] = active->gameObject();
    }
    keys->gameObject()->SetActive(false);
    return top;
}


}  // namespace kestrel
