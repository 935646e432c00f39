#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/game/character/CharacterPart.h"

namespace kestrel {

class CharacterBehaviour;

// The running of a character and the camera that follows it. The joystick (or a bot's virtual
// stick) steers the controller and turns the model towards the step; letting go after a move
// starts the attack. The camera keeps its offset from the figure, leads a little in the walking
// direction and glides instead of jumping while a dash runs.
class CharacterMovement final : public CharacterPart {
public:
    static constexpr float kDefaultMovementSpeed = 7.5f;
    static constexpr float kHeightTolerance = 0.02f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kLookAheadDistance = 1.2f;

    // The camera's offset from the figure, as it stands at the start and after the walk-out.
    void RememberCameraPose();
    // Update: turns in place before a PvP start, runs once the level has started.
    void Step();
    // LateUpdate: the camera follows and the figure stays at its floor height.
    void Follow();
    void PositionHUD();
    // The camera of a dash: it glides for the dash and, when `zoomOut`, pulls up and back for
    // a moment.
    void GlideForDash(bool zoomOut);
    // The finish takes the camera over: the follow glides and the turn under way stop.
    void StopFollowing();
    // Turns the model, over 0.3 s, to face along `step`; a newer turn replaces the one under way.
    void TurnModelTowards(const Vec3& step);
    // A bot aims its attack by setting the direction the movement dashes in.
    void SetLastDirection(const Vec3& direction) { _lastDirection = direction; }
    // The PvP end stage lifts the camera up and back.
    void AddCameraCorrection(float dy, float dz);

    bool movementStarted() const { return _movementStarted; }
    const Vec3& lastDirection() const { return _lastDirection; }
    const Vec3& cameraCorrection() const { return _cameraCorrection; }
    float characterPositionY() const { return _characterPositionY; }
    void SetCharacterPositionY(float y) { _characterPositionY = y; }
    float movementSpeed() const { return _movementSpeed; }
    void SetMovementSpeed(float speed) { _movementSpeed = speed; }
    float cameraCorrectionY() const { return _cameraCorrectionY; }
    float cameraCorrectionZ() const { return _cameraCorrectionZ; }
    float cameraTweenDelay() const { return _cameraTweenDelay; }

private:
    void CheckForCharacterRotation();
    void ProcessMovement();
    void UpdateCamera();
    bool AnyAttackFlagSet() const;
    // The bot's virtual stick (steering comes with the bots); false means no finger on it.
    Vec2 GetBotJoystick(bool& active) const;

    Vec3 _cameraDelta{0.0f};
    Vec3 _cameraDefaultPosition{0.0f};
    float _cameraCorrectionY = 0.0f;
    float _cameraCorrectionZ = 0.0f;
    float _characterPositionY = 0.0f;
    float _cameraTweenDelay = 0.0f;
    static constexpr std::size_t kCameraTweensAtOnce = 256;
    std::vector<TweenHandle> _cameraTweens;
    Vec3 _lastDirection{0.0f};
    Vec3 _cameraCorrection{0.0f};
    bool _movementStarted = false;
    float _movementSpeed = kDefaultMovementSpeed;
    // The latest turn of the model and look-ahead animation; each new one replaces the last.
    TweenHandle _turnTween;
    TweenHandle _lookAheadTween;
};

}  // namespace kestrel
