#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/game/character/CharacterPart.h"

namespace kestrel {

class CharacterBehaviour;

// The steering of a PvP rival: a virtual joystick that heads for a rest point drawn at random
// (the target slides there from where it was, so the first one slides from the origin), and
// that turns towards the nearest living fighter within reach and lets go, which the movement
// takes as the start of an attack. After an attack the bot waits 2 to 6 s before the next; it
// stands still until its own start delay after the countdown has passed.
class CharacterBot final : public CharacterPart {
public:
    static constexpr float kWaypointReach = 1.0f;
    static constexpr float kTargetSlideSeconds = 2.0f;
    static constexpr float kSpeedChangeSeconds = 1.0f;
    static constexpr float kMinSpeed = 0.4f;
    static constexpr float kMaxSpeed = 0.75f;
    static constexpr float kAttackReach = 4.0f;
    static constexpr int kMinAttackPause = 2;
    static constexpr int kMaxAttackPause = 6;
    static constexpr float kMinStartDelay = 0.2f;
    static constexpr float kMaxStartDelay = 1.5f;

    // The arena's countdown is over: the figure may move after its own delay (real time).
    void OnPvpArenaCountdownFinished();
    // The stick for this frame; `active` false with a zero direction lets go of it.
    Vec2 GetBotJoystick(bool& active);

    const Vec3& currentBotTargetPosition() const { return _currentBotTargetPosition; }
    float currentBotSpeed() const { return _currentBotSpeed; }
    bool botAllowedToAttack() const { return _botAllowedToAttack; }
    bool botAllowedToMove() const { return _botAllowedToMove; }
    void SetBotAllowedToMove(bool value) { _botAllowedToMove = value; }

private:
    void PickWaypoint();
    // The nearest living fighter other than this one, or null.
    CharacterBehaviour* NearestRival() const;

    Vec3 _currentBotTargetPosition{0.0f};
    float _currentBotSpeed = 1.0f;
    bool _botAllowedToAttack = true;
    bool _botAllowedToMove = false;
    TweenHandle _targetTween;
    TweenHandle _speedTween;
};

}  // namespace kestrel
