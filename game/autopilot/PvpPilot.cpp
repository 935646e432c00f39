/*
 * Chooses the joystick input for one frame of a PvP round from the figures' positions on the floor
 * plane (x and z). The end stage is checked first and overrides the fight; otherwise the nearest
 * living rival sets the direction, and its distance decides whether the stick is held or let go.
 * Between calls it keeps just the aim count and the dash count, which Reset clears.
 */
#include "game/autopilot/PvpPilot.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterLevelEnd.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaBehaviour.h"

namespace kestrel {
namespace {

// Gives a unit direction, so an offset of (3, 4) becomes (0.6, 0.8). Points that nearly coincide
// give zero, which avoids dividing by a length of about zero.
Vec2 Towards(const Vec3& from, const Vec3& to) {
    const Vec2 d(to.x - from.x, to.z - from.z);
    const float length = glm::length(d);
    return length > 1e-4f ? d / length : Vec2(0.0f);
}

}  // namespace

void PvpPilot::Reset() {
    _aimedFrames = 0;
    _dashes = 0;
}

PilotInput PvpPilot::Decide(const CharacterBehaviour& character, const GameBehaviour& game) {
    PilotInput input;
    const Vec3 at = character.transform()->position();
    if (character.LevelEnd().pvpGameEndStageStarted()) {
        // Every rival is down: the finish rises behind its fence; run into it.
        const GameObject* container = game.levelContentContainer.Get();
        const auto* arena = container != nullptr ? container->GetComponentInChildren<PvpArenaBehaviour>() : nullptr;
        const auto* finish = arena != nullptr ? arena->GetComponentInChildren<FinishTriggerBehaviour>(true) : nullptr;
        if (finish != nullptr) input.direction = Towards(at, finish->transform()->position());
        return input;
    }

    const CharacterBehaviour* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<CharacterBehaviour>& other : character.otherCharacters()) {
        const CharacterBehaviour* rival = other.Get();
        if (rival == nullptr || rival->IsDead()) continue;
        const float distance = glm::distance(Vec2(at.x, at.z),
                                             Vec2(rival->transform()->position().x, rival->transform()->position().z));
        if (distance < best) {
            best = distance;
            nearest = rival;
        }
    }
    // No living rival, but the end stage has not begun: hold the stick undeflected.
    if (nearest == nullptr) return input;
    input.direction = Towards(at, nearest->transform()->position());
    // Frames spent attacking do not count as aiming, so the count towards the next dash starts
    // over afterwards.
    if (character.IsAttacking()) {
        _aimedFrames = 0;
        return input;
    }
    // The count grows only while the rival is within reach, because && skips the increment
    // otherwise. With kAimFrames at 4, three such frames still hold the stick and the fourth
    // releases it.
    if (best < kDashReach && ++_aimedFrames >= kAimFrames) {
        _aimedFrames = 0;
        ++_dashes;
        input.kind = PilotInput::Kind::Release;
        input.direction = Vec2(0.0f);
    }
    return input;
}

}  // namespace kestrel
