/*
 * Drives the boss figure from dressing to defeat. Awake stores the full-speed physics step; Start
 * gathers the ragdoll parts, switches them off and puts on the suit picked by the boss counter.
 * PlayDyingEffect slows the clock and, after a short delay, turns the figure into a ragdoll and
 * flings it. From then on LateUpdate chases the hips with the camera and watches for rest, and
 * ShowGameEnd announces the completed level. LateUpdate does nothing until IsDead is true, and
 * PlayDyingEffect does not set that flag, so its caller has to.
 */
#include "game/behaviours/game/level/BossRobotBehaviour.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/combat/HitFlash.h"
#include "game/behaviours/game/combat/SlowMotion.h"
#include "game/behaviours/game/level/RobotSuits.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

// Set as an absolute rotation whichever way the boss was facing, so that the push along z and the
// spin about x in Fling meet a figure turned the same way each time.
constexpr Vec3 kKnockedOutEuler{0.0f, -180.0f, 0.0f};
constexpr Vec3 kDyingCameraEuler{42.2f, 0.0f, 0.0f};
constexpr float kDyingCameraX = -1.3f;
constexpr float kDyingCameraY = 16.0f;

// How a knocked-out figure lets its limbs go: arms flung out, legs apart (degrees about z).
float SprawlOf(std::string_view limb) {
    if (limb == "LeftArm") return -70.0f;
    if (limb == "RightArm") return 70.0f;
    if (limb == "LeftLeg") return -14.0f;
    if (limb == "RightLeg") return 14.0f;
    // Zero doubles as the mark for bodies that are not one of the four limbs: both ragdoll methods
    // leave their rotation alone. The names must match exactly, case included.
    return 0.0f;
}

}  // namespace

const std::array<int, BossRobotBehaviour::kSuitCount>& BossRobotBehaviour::SuitSequence() {
    static constexpr std::array<int, kSuitCount> sequence = {
        25, 17, 21, 28, 23, 32, 9,  24, 15, 13, 18, 4, 22, 5,  8, 30, 14, 32,
        21, 10, 2,  32, 3,  8,  18, 1,  28, 11, 22, 7, 21, 13, 3, 6,  24,
    };
    return sequence;
}

int BossRobotBehaviour::SuitFor(int bossIndex) {
    const int n = static_cast<int>(kSuitCount);
    // The remainder of a negative number is negative or zero in C++, so n is added before a second
    // remainder. Index 36 gives 1 and suit 17; index -1 gives -1, then 34, and suit 24.
    return SuitSequence()[static_cast<std::size_t>(((bossIndex % n) + n) % n)];
}

void BossRobotBehaviour::Awake() {
    _animator = GetComponent<Animator>();
    _mainCamera = Camera::main();
    // Has to be read while the game runs at full speed: the slow motion and the return from it,
    // OnDestroy included, work from this value.
    _defaultFixedDeltaTime = Time::fixedDeltaTime();
}

void BossRobotBehaviour::Start() {
    // Looked up before SetSuit, which hands the avatar icon to it.
    _topUIBehaviour = FindObjectOfType<TopUIBehaviour>(true);
    // The lists are filled before the suit goes on, so they hold the figure's own parts, inactive
    // ones included, and nothing the suit copies may bring. DisableRagdoll walks them and so has
    // to come after.
    _ragDollColliders.clear();
    _ragDollRigidbodies.clear();
    for (Collider* collider : gameObject()->GetComponentsInChildren<Collider>(true))
        _ragDollColliders.emplace_back(collider);
    for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>(true))
        _ragDollRigidbodies.emplace_back(body);
    DisableRagdoll();
    SetSuit();
}

Animator* BossRobotBehaviour::GetAnimator() const {
    // While the cached reference is empty, for instance before Awake, the component is looked up
    // afresh.
    if (Animator* cached = _animator.Get()) return cached;
    return gameObject()->GetComponent<Animator>();
}

bool BossRobotBehaviour::IsRagdoll() const {
    // A disabled animator is the mark of the ragdoll state, since EnableRagdoll and DisableRagdoll
    // switch it. Only a figure without an animator is judged by whether its hips are left to
    // physics.
    if (const Animator* animator = GetAnimator()) return !animator->enabled();
    const Rigidbody* hips = hipsRigidbody.Get();
    return hips != nullptr && !hips->isKinematic();
}

void BossRobotBehaviour::SetSuit() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    // Without a profile the boss wears the first suit of the sequence, 25.
    const int bossIndex = profile != nullptr ? profile->CurrentBossRobotIndex() : 0;
    const int suit = SuitFor(bossIndex);
    const std::vector<std::string> ids = RobotSuits::SuitIds(suit, kElementNumber);
    ApplySuit(ids[0], ids[1], ids[2], ids[3], ids[4]);
    ApplyAvatars(suit);
}

void BossRobotBehaviour::ApplySuit(const std::string& bodyId, const std::string& handsId, const std::string& legsId,
                                   const std::string& helmetId, const std::string& elementId) {
    for (const std::string* id : {&bodyId, &handsId, &legsId, &helmetId, &elementId})
        ApplySuitElement(RobotSuits::Copy(*id, transform()));
}

void BossRobotBehaviour::ApplySuitElement(DraggableSuitBehaviour* item) {
    // The boss is complete from the start: its pieces stay in sight.
    RobotSuits::Dress(*this, item, false);
}

void BossRobotBehaviour::ApplyAvatars(int suitId) {
    const std::string icon = RobotSuits::AvatarIcon(shopItemConfigs, suitId);
    // A suit without an icon leaves the avatar shown so far in place.
    if (icon.empty()) return;
    if (TopUIBehaviour* top = _topUIBehaviour.Get()) top->SetBossRobotAvatar(icon);
}

void BossRobotBehaviour::PlayHitEffect() {
    if (ParticleSystem* effect = hitEffect.Get()) effect->Play();
    HitFlash::Play(gameObject());
}

void BossRobotBehaviour::DisableRagdoll() {
    if (Animator* animator = GetAnimator()) animator->SetEnabled(true);
    for (const Ref<Rigidbody>& ref : _ragDollRigidbodies) {
        Rigidbody* body = ref.Get();
        if (body == nullptr) continue;
        body->SetIsKinematic(true);
        // Takes back the sprawl that EnableRagdoll gives the limbs.
        if (SprawlOf(body->gameObject()->name()) != 0.0f)
            body->transform()->SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    for (const Ref<Collider>& ref : _ragDollColliders) {
        if (Collider* collider = ref.Get()) collider->SetEnabled(false);
    }
}

void BossRobotBehaviour::EnableRagdoll() {
    transform()->SetEulerAngles(kKnockedOutEuler);
    // The animator stops first, or it would write its own pose over the limb angles set below.
    if (Animator* animator = GetAnimator()) {
        animator->SetEnabled(false);
        animator->SetAvatar(std::string());
    }
    // The limbs go limp before physics takes the figure, so the colliders start where they show.
    for (const Ref<Rigidbody>& ref : _ragDollRigidbodies) {
        Rigidbody* body = ref.Get();
        if (body == nullptr) continue;
        const float sprawl = SprawlOf(body->gameObject()->name());
        if (sprawl != 0.0f) body->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, sprawl));
    }
    for (const Ref<Collider>& ref : _ragDollColliders) {
        if (Collider* collider = ref.Get()) collider->SetEnabled(true);
    }
    // The bodies are freed last, with pose and colliders in place. A kinematic body ignores
    // forces, so Fling moves the figure only after this.
    for (const Ref<Rigidbody>& ref : _ragDollRigidbodies) {
        if (Rigidbody* body = ref.Get()) body->SetIsKinematic(false);
    }
}

void BossRobotBehaviour::PlayDyingEffect() {
    if (Camera* camera = _mainCamera.Get()) {
        Transform* cameraTransform = camera->transform();
        // Camera animations still running are stopped so that they do not fight the new ones.
        // Those move x and y only, which leaves z to ChaseWithCamera.
        Tweens::Kill(cameraTransform);
        Tweens::Kill(camera);
        Tweens::LocalRotate(cameraTransform, kDyingCameraEuler, kCameraSeconds);
        Tweens::LocalMoveX(cameraTransform, kDyingCameraX, kCameraSeconds);
        Tweens::LocalMoveY(cameraTransform, kDyingCameraY, kCameraSeconds);
    }
    SlowMotion::SetTimeScale(kDyingTimeScale, _defaultFixedDeltaTime);
    _slowMotion = true;
    Tweens::DelayedCall(this, kImpulseDelay, [this] {
        EnableRagdoll();
        Fling(static_cast<float>(Random::Range(kImpulseForwardMin, kImpulseForwardMax + 1)));
        // The clock alone is animated, so the game comes back to full speed even if the boss
        // is gone before the end.
        const float defaultStep = _defaultFixedDeltaTime;
        // The clock animation can outlive the boss, so it reaches the boss through a reference
        // that is checked first. The clock stays slow for 0.1 s after the impulse and climbs to 1
        // over the next 0.9 s, which brings full speed back one second after the blow.
        const Ref<BossRobotBehaviour> self(this);
        Tweens::ToFloat([] { return Time::timeScale(); },
                        [defaultStep](float scale) { SlowMotion::SetTimeScale(scale, defaultStep); }, 1.0f,
                        kTimeScaleRecoverySeconds)
            .SetDelay(kTimeScaleRecoveryDelay)
            .SetEase(Ease::OutSine)
            .OnComplete([self] {
                if (BossRobotBehaviour* boss = self.Get()) boss->_slowMotion = false;
            });
    });
}

void BossRobotBehaviour::OnDestroy() {
    // Gone before the game came back to full speed (a new game loaded, which kills every
    // animation, or the level taken away): the next game must not start in slow motion.
    if (_slowMotion) SlowMotion::SetTimeScale(1.0f, _defaultFixedDeltaTime);
    _slowMotion = false;
}

void BossRobotBehaviour::Fling(float forward) {
    if (Rigidbody* hips = hipsRigidbody.Get()) {
        hips->AddForce(Vec3(0.0f, kImpulseUp, forward), ForceMode::Impulse);
        // Struck in the chest, the figure goes over backwards head first, a little askew.
        hips->AddTorque(Vec3(Random::Range(kTumbleMin, kTumbleMax), 0.0f, Random::Range(-kTumbleAskew, kTumbleAskew)),
                        ForceMode::VelocityChange);
    }
    // Noted even without a hip body, so that LateUpdate can still end the level. Unscaled time
    // keeps the slow motion from stretching the minimum flight.
    _timeOfAddingForce = Time::fixedUnscaledTime();
    _forceAdded = true;
}

void BossRobotBehaviour::LateUpdate() {
    if (!IsDead || !IsRagdoll()) return;
    const Rigidbody* hips = hipsRigidbody.Get();
    if (hips != nullptr) ChaseWithCamera(hips->position().z);
    if (!_forceAdded || _isGameEndShowed) return;
    // Without a hip body nothing flies: the boss lies where it fell, and the level still ends.
    const bool slowEnough = hips == nullptr || hips->velocity().z <= kRestSpeed;
    // The impulse shows in the velocity only after a physics step, so speed alone could report
    // rest at once; the minimum of three seconds rules that out. Hips moving backwards count as
    // slow too.
    const bool flownLongEnough = Time::fixedUnscaledTime() - _timeOfAddingForce > kMinFlightSeconds;
    if (slowEnough && flownLongEnough) ShowGameEnd();
}

void BossRobotBehaviour::ChaseWithCamera(float hipsZ) {
    Camera* camera = _mainCamera.Get();
    if (camera == nullptr) return;
    Transform* cameraTransform = camera->transform();
    // Only forward: the camera never comes back towards the arena.
    if (hipsZ - cameraTransform->position().z < kChaseDistance) return;
    // The new goal replaces the running chase, so that chases do not pile up frame after frame.
    // With the hips at z 50 and the camera at 30 the gap is 20 and the camera heads for 34; from
    // 40 the gap is 10 and it would stay.
    _chaseTween.Kill();
    _chaseTween = Tweens::MoveZ(cameraTransform, hipsZ - kChaseDistance, kChaseSeconds).SetEase(Ease::Linear);
}

void BossRobotBehaviour::ShowGameEnd() {
    if (_isGameEndShowed) return;
    // Set before the delay, since LateUpdate keeps running while the event is still to come.
    _isGameEndShowed = true;
    Tweens::DelayedCall(this, kGameEndDelay, [] {
        if (GameContext* game = GameContext::Find()) game->Events().RaiseLevelCompleted();
    });
}

}  // namespace kestrel
