/*
 * Recolours the garage door and writes its sign. Start shows the current level, and ApplyMode
 * replaces text, size and colours for the two modes it knows. Both write through SetLabel, which
 * keeps the font size of the layout as the base for scaling. HideSign only fades the label,
 * leaving its text alone.
 */
#include "game/behaviours/game/garage/GarageDoorBehaviour.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

void GarageDoorBehaviour::Start() { SetLabel(LevelText()); }

std::string GarageDoorBehaviour::LevelText() {
    return fmt::format("Level {}", GameContext::Current().PlayerData().CurrentLevel());
}

void GarageDoorBehaviour::ApplyMode(GameMode newMode) {
    switch (newMode) {
        case GameMode::Battle:
            SetColors(kBattleColor0, kBattleColor1);
            SetLabel(LevelText());
            break;
        case GameMode::PvP:
            SetLabel(kPvpLabel, kPvpLabelScale);
            SetColors(kPvpColor0, kPvpColor1);
            break;
        default: break;
    }
}

void GarageDoorBehaviour::HideSign() {
    // The link ties the fade to this door, so it does not outlive it.
    if (Label* label = levelLabel.Get()) Tweens::Fade(label, 0.0f, kSignFadeSeconds).SetLink(this);
}

void GarageDoorBehaviour::SetColors(const Color& first, const Color& second) {
    for (const Ref<MeshRenderer>& ref : meshRenderers) {
        MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        if (auto m = renderer->material(0)) m->SetColor(first);
        if (auto m = renderer->material(1)) m->SetColor(second);
    }
}

void GarageDoorBehaviour::SetLabel(const std::string& text, float scale) {
    Label* label = levelLabel.Get();
    if (label == nullptr) return;
    // Zero means the size has not been read yet. It is read just once, before the first change,
    // because scaling the current size would shrink the sign again with each PvP call.
    if (_layoutFontSize == 0) _layoutFontSize = label->fontSize();
    label->SetText(text);
    // A layout size of 50 at scale 0.82 gives 41, and a later call at scale 1 returns to 50. The
    // lower bound keeps a tiny size from rounding to 0.
    label->SetFontSize(std::max(1, static_cast<int>(std::lround(static_cast<float>(_layoutFontSize) * scale))));
}

}  // namespace kestrel
