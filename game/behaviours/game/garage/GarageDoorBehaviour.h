#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/configs/GameMode.h"

namespace kestrel {

class Label;
class MeshRenderer;

// The garage door the character walks out through. It names the level ahead and takes the
// colours of the game mode.
class GarageDoorBehaviour final : public Behaviour {
public:
    static constexpr Color kBattleColor0{0.286f, 0.384f, 0.717f, 1.0f};
    static constexpr Color kBattleColor1{0.525f, 0.713f, 0.905f, 1.0f};
    static constexpr Color kPvpColor0{0.226f, 0.226f, 0.226f, 1.0f};
    static constexpr Color kPvpColor1{0.405f, 0.344f, 0.308f, 1.0f};
    static constexpr const char* kPvpLabel = "PvP Arena";
    static constexpr float kSignFadeSeconds = 0.3f;
    // The hangar's name is longer than a level's: a size smaller keeps the sign clear of the
    // HUD's bars beside it.
    static constexpr float kPvpLabelScale = 0.82f;

    Ref<Label> levelLabel;
    // Each with two materials: the panels and the trims.
    std::vector<Ref<MeshRenderer>> meshRenderers;

    void Start() override;
    // Battle and PvP recolour the door and relabel it; other modes change nothing.
    void ApplyMode(GameMode newMode);

    // Fades the sign out (it stays hidden until the next game).
    void HideSign();
    // "Level 7" for the profile's current level.
    static std::string LevelText();

private:
    void SetColors(const Color& first, const Color& second);
    void SetLabel(const std::string& text, float scale = 1.0f);

    int _layoutFontSize = 0;
};

}  // namespace kestrel
