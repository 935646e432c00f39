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

// The game's UI kit: builders for the screens made in code, in one look. Buttons are pills with
// a darker lip, an outlined caption in the display face and a press animation; titles are
// outlined with a drop shadow. Sizes and positions are in reference units.
class UiFactory {
public:
    // Button colours by role.
    static constexpr Color kGo{0.30f, 0.78f, 0.32f, 1.0f};        // go, buy
    static constexpr Color kNavigate{0.16f, 0.55f, 0.92f, 1.0f};  // open, move between screens
    static constexpr Color kReward{1.0f, 0.62f, 0.12f, 1.0f};     // collect, multiply
    static constexpr Color kDecline{0.55f, 0.58f, 0.64f, 1.0f};   // no, later
    static constexpr Color kDanger{0.88f, 0.22f, 0.24f, 1.0f};
    // The outline and shadow of light text.
    static constexpr Color kTextOutline{0.08f, 0.09f, 0.18f, 0.9f};
    static constexpr Color kTextShadow{0.0f, 0.0f, 0.08f, 0.35f};
    // The pill art buttons are drawn with (white, tinted by the image colour).
    static constexpr const char* kButtonSprite = "ui_button";
    // Registers the kit's sprites once.
    static void RegisterSprites();
    // Display-face look for light text on the scene: bold, outlined, with a drop shadow.
    static void StyleTitle(Label* label, float outline = 4.0f);
    static constexpr const char* kPanelSprite = "ui_panel";
    // The result screens' banners with notched ends, lit from the top: gold for a win, red for
    // a loss.
    static constexpr const char* kRibbonWonSprite = "ui_ribbon_won";
    static constexpr const char* kRibbonLostSprite = "ui_ribbon_lost";
    // A popup panel: a soft shadow (named `name` + "Shadow", drawn first), the rounded white
    // panel itself and, when `header` is not clear, a coloured ribbon across its top holding the
    // outlined title label (null without a ribbon).
    struct Panel {
        Image* box = nullptr;
        Label* title = nullptr;
    };
    static Panel CreatePanel(const std::string& name, Transform* parent, const Vec2& anchoredPosition, const Vec2& size,
                             const Color& header);
    // Gives an existing button the kit's press animation.
    static void AddPressAnimation(Button* button);

    // A root overlay canvas covering the screen.
    static Canvas* CreateCanvas(const std::string& name, int sortOrder);
    static RectTransform* CreateElement(const std::string& name, Transform* parent, const Anchors& anchors,
                                        const Vec2& anchoredPosition, const Vec2& sizeDelta);
    // Stretched over the whole parent.
    static RectTransform* CreateStretched(const std::string& name, Transform* parent);
    static Image* CreateImage(const std::string& name, Transform* parent, const Color& color, const Anchors& anchors,
                              const Vec2& anchoredPosition, const Vec2& sizeDelta);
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
