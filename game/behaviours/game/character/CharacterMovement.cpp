/*
 * Moves a character from its stick and keeps the camera on the player. Step turns stick input into
 * a controller move and a turn of the model, or into an attack once the stick is let go; Follow
 * then places the camera and holds the figure at its floor height. Both share _lastDirection,
 * which the release test and the camera's lead read after the movement has written it.
 * RememberCameraPose has to run before the camera follows, as the targets are built from the pose
 * it stores. A non-zero _cameraTweenDelay switches the camera from being set directly to gliding.
 */
#include "game/behaviours/game/character/CharacterMovement.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterBot.h"
#include "game/behaviours/game/character/CharacterCombat.h"
#include "game/behaviours/game/character/CharacterLevelEnd.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {
namespace {

// The glide length holds for 0.5 s and fades over the next 0.35 s, so a dash affects the camera
// for 0.85 s. The zoom holds for 0.6 s and is back at zero after 1.6 s.
constexpr float kCameraGlideDelay = 0.5f;
constexpr float kCameraGlideFade = 0.35f;
constexpr float kZoomOutY = 3.0f;
constexpr float kZoomOutZ = -2.0f;
constexpr float kZoomBackDelay = 0.6f;
constexpr float kZoomBackSeconds = 1.0f;
// How long a dash runs: the camera glides as long.
constexpr float kDashSeconds = 0.45f;

// An exact comparison: even the slightest stick deflection counts as movement.
bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Takes n from 1 to kAttackVariants and does not check it; 0 or a larger number would index
// outside the array. The array is static, so the returned reference stays valid.
const std::string& AttackName(int n) {
    static const std::array<std::string, CharacterBehaviour::kAttackVariants> names = {"Attack1", "Attack2", "Attack3",
                                                                                       "Attack4", "Attack5"};
    return names[static_cast<std::size_t>(n - 1)];
}

// Gives a zero vector for a near-zero length, where a division would give infinities or NaN. The
// camera then simply has no lead before the first move.
Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

}  // namespace

void CharacterMovement::RememberCameraPose() {
    // A camera move every frame of a glide, each living the glide's length (longer in slow motion).
    _cameraTweens.reserve(kCameraTweensAtOnce);
    if (Camera* camera = Character().MainCamera()) {
        _cameraDefaultPosition = camera->transform()->position();
        _cameraDelta = _cameraDefaultPosition - transform()->position();
    }
}

// The rivals-down check comes before the movement and also runs when the player is dead, since
// only ProcessMovement tests for death.
void CharacterMovement::Step() {
    CharacterBehaviour& character = Character();
    if (!character.isBot && RulesOf(character.CurrentGameMode()).turnsBeforeStart && !character.levelStarted())
        CheckForCharacterRotation();
    if (!character.levelStarted() || character.levelCompleted()) return;
    if (!character.isBot && RulesOf(character.CurrentGameMode()).endsWhenRivalsDown)
        character.LevelEnd().CheckForPvpSuccessGameEnd();
    ProcessMovement();
}

void CharacterMovement::Follow() {
    const CharacterBehaviour& character = Character();
    if (!character.levelStarted() || character.levelCompleted() || character.IsDead()) return;
    if (!character.isBot) UpdateCamera();
    Transform* root = transform();
    Vec3 position = root->position();
    // Pulls the figure back after the controller has pushed it up or down, but ignores tiny
    // differences: with a floor height of 0, a y of 0.01 stays and a y of 0.05 is reset to 0. The
    // camera may be updated before this because its target does not use the figure's y.
    if (std::fabs(position.y - _characterPositionY) > kHeightTolerance) {
        position.y = _characterPositionY;
        root->SetPosition(position);
    }
}

// Turns the model without moving the figure. _lastDirection is left alone, so letting go of the
// stick before the start does not count as a release that attacks.
void CharacterMovement::CheckForCharacterRotation() {
    Joystick* stick = Character().joystick.Get();
    if (stick == nullptr) return;
    const Vec2 direction = stick->Direction();
    const float scale = Time::deltaTime() * _movementSpeed;
    const Vec3 step(direction.x * scale, 0.0f, direction.y * scale);
    if (!IsZero(step)) TurnModelTowards(step);
}

// A non-zero step runs. A zero step attacks, provided the finger is off the stick and there was a
// move before. A finger resting at the centre does neither.
void CharacterMovement::ProcessMovement() {
    CharacterBehaviour& character = Character();
    if (character.IsDead()) return;
    PositionHUD();

    const bool isBot = character.isBot;
    Vec2 direction(0.0f);
    bool active = false;
    if (isBot) {
        direction = GetBotJoystick(active);
    } else if (Joystick* stick = character.joystick.Get()) {
        direction = stick->Direction();
        active = stick->IsActive();
    }
    const float deltaTime = Time::deltaTime();
    const float scale = deltaTime * _movementSpeed;
    // With a frame of 0.02 s and a speed of 7.5 the scale is 0.15, so a stick at (0.6, 0.8) gives
    // a step of (0.09, 0, 0.12).
    const Vec3 step(direction.x * scale, 0.0f, direction.y * scale);

    Animator* animator = character.animator();
    if (!IsZero(step)) {
        if (!_movementStarted && !isBot) {
            _movementStarted = true;
            if (EventsManager* events = GameContext::FindEvents()) events->RaiseMovementStarted();
        }
        // Kept after the stick is released: it gives the attack its direction and the camera its
        // lead.
        _lastDirection = step;
        CharacterController* controller = character.Controller();
        if (controller != nullptr) controller->Move(step);
        TurnModelTowards(step);
        // A steady sink of one unit per second while off the ground, with no acceleration. It is a
        // separate move, made after the horizontal one.
        if (controller != nullptr && !controller->isGrounded()) controller->Move(Vec3(0.0f, -deltaTime, 0.0f));
        if (animator != nullptr) {
            // The divisions undo the scaling and leave the stick's deflection: a full push plays
            // at 1.25, half a push at 0.75. deltaTime cannot be zero here, because the step would
            // then be zero and this branch skipped.
            animator->SetSpeed(glm::length(step) / deltaTime / _movementSpeed + 0.25f);
            animator->SetBool("Running", true);
            // Running cancels an attack animation. It also clears the flags that AnyAttackFlagSet
            // tests, which is what allows the next release to attack again.
            for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n) animator->SetBool(AttackName(n), false);
        }
        return;
    }

    if (active) return;
    // No attack before the first move, and none while an attack flag is still set; otherwise each
    // frame with the stick released would start another.
    if (IsZero(_lastDirection) || AnyAttackFlagSet()) return;
    const int n = Random::Range(1, CharacterBehaviour::kAttackVariants + 1);
    const std::string& attackName = AttackName(n);
    if (animator != nullptr) {
        animator->SetBool("Running", false);
        animator->SetBool(attackName, true);
    }
    if (isBot) character.Combat().BotAttack(attackName);
    else character.Attack(attackName);
}

bool CharacterMovement::AnyAttackFlagSet() const {
    const Animator* animator = Character().animator();
    if (animator == nullptr) return false;
    for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n) {
        if (animator->GetBool(AttackName(n))) return true;
    }
    return false;
}

// The far point is counted from the world origin, not from the figure, and the large factor makes
// the difference negligible. A step of (0.12, 0, 0) gives (1200, 0, 0); seen from (10, 0, 20) that
// is about one degree off the walking direction.
void CharacterMovement::TurnModelTowards(const Vec3& step) {
    // A point far away in the walking direction; the model turns to it over 0.3 s. A newer
    // turn replaces the one under way.
    if (_turnTween.Retarget(step * 10000.0f)) return;
    _turnTween.Kill();
    _turnTween = Tweens::LookAt(Character().Model(), step * 10000.0f, kTurnSeconds, AxisConstraint::Y);
}

void CharacterMovement::UpdateCamera() {
    Camera* camera = Character().MainCamera();
    if (camera == nullptr) return;
    const Vec3 character = transform()->position();
    // x and z follow the figure, while y starts from the remembered camera height, so bumps in the
    // ground do not shake the view. For example, a camera remembered at z 2.2 with the figure at z
    // 8 has an offset of -5.8; when the figure reaches z 20 the camera goes to 14.2, before
    // corrections.
    const Vec3 target(_cameraDelta.x + character.x + _cameraCorrection.x,
                      _cameraCorrectionY + _cameraDefaultPosition.y + _cameraCorrection.y,
                      _cameraCorrectionZ + _cameraDelta.z + character.z + _cameraCorrection.z);
    // During a glide each frame starts another move towards the newest target, lasting as long as
    // the current delay. As the delay fades to zero the moves get shorter, and the camera passes
    // into direct following without a jump. Finished handles are dropped first so the list does
    // not keep growing.
    if (_cameraTweenDelay != 0.0f) {
        std::erase_if(_cameraTweens, [](const TweenHandle& t) { return !t.IsActive(); });
        _cameraTweens.push_back(Tweens::Move(camera->transform(), target, _cameraTweenDelay).SetEase(Ease::Linear));
    } else {
        camera->transform()->SetPosition(target);
    }

    // The camera leads a little in the walking direction.
    const Vec3 wanted = Normalized(_lastDirection) * kLookAheadDistance;
    // Once the correction has arrived it equals the wanted value exactly and no further animation
    // is started. Since _lastDirection outlives the stick input, the lead remains when the figure
    // stops.
    if (_cameraCorrection != wanted) {
        // A fresh animation every frame while they differ, each from where the last one got to.
        if (_lookAheadTween.Retarget(wanted)) return;
        _lookAheadTween.Kill();
        _lookAheadTween = Tweens::ToVec3([this] { return _cameraCorrection; },
                                         [this](Vec3 v) { _cameraCorrection = v; }, wanted, 1.0f)
                              .SetEase(Ease::OutSine)
                              .SetLink(this);
    }
}

// Copies only the camera's tilt and sets the other angles to zero, so the HUD stays level with the
// view when the model turns.
void CharacterMovement::PositionHUD() {
    const CharacterBehaviour& character = Character();
    GameObject* hud = character.hudContainer.Get();
    Camera* camera = character.MainCamera();
    if (hud == nullptr || camera == nullptr) return;
    hud->transform()->SetEulerAngles(Vec3(camera->transform()->eulerAngles().x, 0.0f, 0.0f));
}

void CharacterMovement::GlideForDash(bool zoomOut) {
    // A dash may begin while an earlier glide or zoom is still running. Its tweens would keep
    // writing the same fields and pull the new values towards zero too early.
    for (const TweenHandle& tween : _cameraTweens) tween.Kill();
    _cameraTweens.clear();
    _cameraTweenDelay = kDashSeconds;
    _cameraTweens.push_back(Tweens::ToFloat([this] { return _cameraTweenDelay; },
                                            [this](float v) { _cameraTweenDelay = v; }, 0.0f, kCameraGlideFade)
                                .SetDelay(kCameraGlideDelay)
                                .SetEase(Ease::Linear)
                                .SetLink(this));
    if (!zoomOut) return;
    // Both values jump at once, but they only enter the target in UpdateCamera, and the glide just
    // switched on smooths the jump.
    _cameraCorrectionY = kZoomOutY;
    _cameraCorrectionZ = kZoomOutZ;
    _cameraTweens.push_back(Tweens::ToFloat([this] { return _cameraCorrectionY; },
                                            [this](float v) { _cameraCorrectionY = v; }, 0.0f, kZoomBackSeconds)
                                .SetDelay(kZoomBackDelay)
                                .SetEase(Ease::InOutSine)
                                .SetLink(this));
    _cameraTweens.push_back(Tweens::ToFloat([this] { return _cameraCorrectionZ; },
                                            [this](float v) { _cameraCorrectionZ = v; }, 0.0f, kZoomBackSeconds)
                                .SetDelay(kZoomBackDelay)
                                .SetEase(Ease::InOutSine)
                                .SetLink(this));
}

// Moves left running would fight whatever moves the camera next. The look-ahead tween can go on:
// it changes only _cameraCorrection, which reaches the camera through UpdateCamera.
void CharacterMovement::StopFollowing() {
    for (const TweenHandle& tween : _cameraTweens) tween.Kill();
    _cameraTweens.clear();
    _turnTween.Kill();
}

Vec2 CharacterMovement::GetBotJoystick(bool& active) const { return Character().Bot().GetBotJoystick(active); }

// Adds to the corrections instead of setting them, so repeated calls accumulate. A later dash with
// zoom overwrites the sum.
void CharacterMovement::AddCameraCorrection(float dy, float dz) {
    _cameraCorrectionY += dy;
    _cameraCorrectionZ += dz;
}

}  // namespace kestrel
