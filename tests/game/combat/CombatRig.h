#pragma once

#include <string>

#include "../character/CharacterRig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/content/character/CharacterContent.h"

namespace kestrel::testing {

// A HUD standing in for the events clocks, recording what the character tells it.
class FakeSurvivalHud final : public Behaviour, public SurvivalHud {
public:
    bool IsSurvivalWaveFinished() const override { return waveFinished; }
    int CurrentSurvivalWave() const override { return wave; }
    void UpdateSurvivalEventBars(int coins, int gems, const Vec3& position) override {
        barCoins = coins;
        barGems = gems;
        barPosition = position;
        ++barUpdates;
    }
    void UpdateGemsBonusLabel(int gems) override { gemsLabel = gems; }
    void UpdateCoinsBonusLabel(int coins) override { coinsLabel = coins; }

    bool waveFinished = false;
    int wave = 1;
    int barCoins = -1, barGems = -1, barUpdates = 0;
    Vec3 barPosition{0.0f};
    int gemsLabel = -1, coinsLabel = -1;
};

// Puts a box piece on each of the seventeen slots a figure can lose (the element is kept).
inline void DressWithBoxes(CharacterBehaviour* figure) {
    Engine::ConstructionScope scope;
    for (SuitSlot slot : CharacterBehaviour::ThrowOrder()) {
        for (SuitSlot each : {slot, CharacterBehaviour::Companion(slot).value_or(slot)}) {
            GameObject* slotObject = figure->Slot(each);
            if (slotObject == nullptr || slotObject->transform()->childCount() > 0) continue;
            GameObject* piece = GameObject::Create("Piece", slotObject->transform());
            piece->AddComponent<MeshRenderer>(Mesh::Box(Vec3(0.2f)));
        }
    }
}

inline int ActiveThrowableSlots(const CharacterBehaviour* figure) {
    int active = 0;
    for (SuitSlot slot : CharacterBehaviour::ThrowOrder()) {
        if (figure->Slot(slot)->activeSelf()) ++active;
    }
    return active;
}

// A second figure, built like the player's, standing at `position` facing -Z.
inline CharacterBehaviour* SpawnFigure(const Vec3& position, bool bot, GameMode mode) {
    CharacterBehaviour* figure = CharacterContent::Build(nullptr);
    figure->isBot = bot;
    figure->SetCurrentGameMode(mode);
    figure->transform()->SetPosition(position);
    return figure;
}

}  // namespace kestrel::testing
