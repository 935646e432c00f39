/*
 * Turns the surroundings of a computer-steered fighter into one stick reading per call.
 * GetBotJoystick reads a target and a speed that PickWaypoint sets moving with tweens, so both
 * keep changing between calls. A target of exactly zero stands for "none" and makes the next
 * moving call draw a rest point. Delayed calls flip the two permission flags, which gate walking
 * and attacking separately.
 */
#include "game/behaviours/game/character/CharacterBot.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterMovement.h"

namespace kestrel {
namespace {

Vec3 Normalized(const Vec3& v) {
    // A vector too short to have a direction gives zero, which avoids a division by zero when both
    // points coincide.
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

}  // namespace

void CharacterBot::OnPvpArenaCountdownFinished() {
    const float delay = Random::Range(kMinStartDelay, kMaxStartDelay);
    Tweens::DelayedCall(this, delay, [this] { _botAllowedToMove = true; });
}

Vec2 CharacterBot::GetBotJoystick(bool& active) {
    CharacterBehaviour& character = Character();
    active = true;
    // The stick stays held at zero here, because reporting it as released would count as the start
    // of an attack.
    if (character.IsAttacking() || !_botAllowedToMove) return Vec2(0.0f);

    const Vec3 position = transform()->position();
    if (_currentBotTargetPosition == Vec3(0.0f) || glm::distance(position, _currentBotTargetPosition) < kWaypointReach)
        PickWaypoint();

    if (_botAllowedToAttack) {
        CharacterBehaviour* rival = NearestRival();
        if (rival != nullptr && glm::distance(rival->transform()->position(), position) < kAttackReach) {
            // The slide must stop before the target is cleared, or its next step would write over
            // the zero and no new waypoint would be drawn.
            _targetTween.Kill();
            _currentBotTargetPosition = Vec3(0.0f);
            _botAllowedToAttack = false;
            // The integer range leaves out its upper end, hence the + 1: the pause is a whole 2,
            // 3, 4, 5 or 6 seconds.
            const int pause = Random::Range(kMinAttackPause, kMaxAttackPause + 1);
            Tweens::DelayedCall(this, static_cast<float>(pause), [this] { _botAllowedToAttack = true; });

            const Vec3 d = Normalized(rival->transform()->position() - position);
            CharacterMovement& movement = character.Movement();
            movement.TurnModelTowards(d);
            const float scale = Time::deltaTime() * movement.movementSpeed();
            movement.SetLastDirection(Vec3(d.x * scale, 0.0f, d.z * scale));
            active = false;
            return Vec2(0.0f);
        }
    }

    const Vec3 d = Normalized(_currentBotTargetPosition - position);
    // With a direction of (0.6, 0, 0.8) and a speed of 0.5 the stick reads (0.3, 0.4).
    return Vec2(d.x * _currentBotSpeed, d.z * _currentBotSpeed);
}

void CharacterBot::PickWaypoint() {
    const auto& restPoints = Character().restPoints();
    if (restPoints.empty()) return;
    const int pick = Random::Range(0, static_cast<int>(restPoints.size()));
    const Transform* point = restPoints[static_cast<std::size_t>(pick)].Get();
    // Leaving without a new tween keeps the old target, so a later call that still finds it zero
    // or reached draws again.
    if (point == nullptr) return;
    _targetTween.Kill();
    _targetTween = Tweens::ToVec3([this] { return _currentBotTargetPosition; },
                                  [this](Vec3 v) { _currentBotTargetPosition = v; }, point->position(),
                                  kTargetSlideSeconds)
                       .SetLink(this);
    _speedTween.Kill();
    _speedTween = Tweens::ToFloat([this] { return _currentBotSpeed; }, [this](float v) { _currentBotSpeed = v; },
                                  Random::Range(kMinSpeed, kMaxSpeed), kSpeedChangeSeconds)
                      .SetLink(this);
}

CharacterBehaviour* CharacterBot::NearestRival() const {
    const Vec3 position = transform()->position();
    CharacterBehaviour* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<CharacterBehaviour>& other : Character().otherCharacters()) {
        CharacterBehaviour* rival = other.Get();
        if (rival == nullptr || rival->IsDead()) continue;
        const float distance = glm::distance(rival->transform()->position(), position);
        // The strict comparison keeps the earlier fighter in the list when two are equally far.
        if (distance < best) {
            best = distance;
            nearest = rival;
        }
    }
    return nearest;
}

}  // namespace kestrel
