#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Camera;
class CharacterBehaviour;
class GameObject;
class RectTransform;

// Keeps the fighters' name plates readable: each plate is sized to its name, and every frame
// the plates are laid out on the screen nearest fighter first, each clamped into the safe
// area (never cut by an edge or under the notch) and lifted above a nearer plate it would
// cover; a plate with no free place left is faded. The plates stay in the world (they hang
// over their fighters and turn with the camera): only where they hang is adjusted.
class NamePlatesBehaviour final : public Behaviour {
public:
    // Plate layout, in the plate's own units (scaled by kPlateScale into metres).
    static constexpr float kPlateScale = 0.0075f;
    static constexpr float kPlateHeight = 2.75f;  // metres above the fighter's feet
    static constexpr float kBackHeight = 60.0f;
    static constexpr float kFlagWidth = 54.0f;
    static constexpr float kFlagHeight = 36.0f;
    static constexpr float kPadding = 16.0f;
    static constexpr float kGap = 10.0f;
    static constexpr int kNameFontSize = 34;
    static constexpr float kTopInset = 90.0f;   // reference pixels
    static constexpr float kEdgeMargin = 8.0f;  // screen pixels
    static constexpr float kGapPixels = 4.0f;
    static constexpr float kCoveredAlpha = 0.35f;
    // The plates' height on the screen stays within these (reference pixels), however near or
    // far the fighter stands.
    static constexpr float kMinScreenHeight = 38.0f;
    static constexpr float kMaxScreenHeight = 54.0f;

    // The fighters whose plates are laid out; sizes each plate to its name. The HUD's bars and
    // settings button, while shown, are kept clear as well.
    void SetFighters(const std::vector<CharacterBehaviour*>& fighters);
    // The plate's width for a name, in the plate's units.
    static float BackWidthFor(const std::string& name);

    void LateUpdate() override;

    // A plate's rectangle on the screen after the last layout (pixels, origin bottom left).
    struct Placed {
        GameObject* plate = nullptr;
        Vec2 centre{0.0f};
        Vec2 half{0.0f};
        float depth = 0.0f;
        bool covered = false;
    };
    const std::vector<Placed>& placed() const { return _placed; }

private:
    static void SizePlate(GameObject* plate, const std::string& name);
    void Layout(const Camera& camera);

    // The HUD's rectangles shown now, as placed plates that never move.
    void CollectObstacles();
    bool Clear(const Vec2& centre, const Vec2& half, std::size_t before) const;

    struct Fighter {
        Ref<CharacterBehaviour> character;
        Ref<RectTransform> back;
    };
    std::vector<Fighter> _fighters;
    std::vector<Ref<RectTransform>> _hud;
    std::vector<Placed> _obstacles;
    std::vector<Placed> _placed;
};

}  // namespace kestrel
