// The finish line of CharacterBehaviour: the PvP finish, and the classic finish up to the
// loading spot. Unloading the suit into the robot and the boss fight are not played yet; the
// classic level ends as it does when the robot is still incomplete.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/LoadingSpotBehaviour.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {
namespace {

constexpr float kTurnToSpotSeconds = 0.31f;
constexpr float kWalkToSpotSeconds = 1.0f;
constexpr float kCameraToSpotSeconds = 1.0f;
constexpr float kResultDelay = 1.0f;
const Vec3 kCameraAtSpot(-1.1f, 3.8f, -8.16f);
const Vec3 kCameraAtSpotEuler(8.4f, -3.61f, 0.0f);

void ClearAttackFlags(Animator* animator) {
    for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n)
        animator->SetBool("Attack" + std::to_string(n), false);
}

}  // namespace

void CharacterBehaviour::InitiateGameEndSuccess() {
    // A character that died on the line has already lost.
    if (isBot || _levelCompleted || _isDead) return;
    _levelCompleted = true;
    _isDead = true;
    if (Animator* animator = _animator.Get()) {
        animator->SetBool("Running", true);
        ClearAttackFlags(animator);
    }

    Transform* root = transform();
    Vec3 target = root->position();
    if (LoadingSpotBehaviour* spot = _loadingSpot.Get()) {
        const Vec3 at = spot->transform()->position();
        target = Vec3(at.x, target.y, at.z);
        if (Camera* camera = _mainCamera.Get()) {
            Transform* cameraTransform = camera->transform();
            cameraTransform->SetParent(spot->transform(), true);
            Tweens::LocalMove(cameraTransform, kCameraAtSpot, kCameraToSpotSeconds).SetEase(Ease::InOutSine);
            Tweens::LocalRotate(cameraTransform, kCameraAtSpotEuler, kCameraToSpotSeconds)
                .SetEase(Ease::InOutSine);
        }
    }
    Tweens::LookAt(Model(), target, kTurnToSpotSeconds, AxisConstraint::Y);
    if (GameManager::Instance() != nullptr) GameManager::Events().RaiseBonusLevelStarted();

    Tweens::Move(root, target, kWalkToSpotSeconds).SetEase(Ease::Linear).SetLink(this).OnComplete([this] {
        if (Animator* animator = _animator.Get()) animator->SetBool("Running", false);
        ShowJoystick(false);
        Tweens::DelayedCall(this, kResultDelay, [this] {
            UpdateMissionsProgress(false);
            if (GameManager::Instance() != nullptr) GameManager::Events().RaiseLevelCompleted();
        });
    });
}

void CharacterBehaviour::InitiateGameEndSuccessPvpMode() {
    if (isBot || _levelCompleted || _isDead) return;
    _levelCompleted = true;
    _isDead = true;
    ShowJoystick(false);
    if (Animator* animator = _animator.Get()) animator->SetBool("Running", false);
    UpdateMissionsProgress(false);
    if (GameManager::Instance() != nullptr) GameManager::Events().RaiseLevelCompleted();
}

}  // namespace kestrel
