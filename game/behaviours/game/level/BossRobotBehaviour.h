#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/game/character/SuitSlots.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class Animator;
class Camera;
class Collider;
class DraggableSuitBehaviour;
class GameObject;
class ParticleSystem;
class Rigidbody;
class TopUIBehaviour;

// The boss robot in the final arena, complete from the start and wearing the suit of the
// boss counter. It stands animated with its ragdoll kinematic and its colliders off; the
// player's last hit turns it into a ragdoll flung down the runway in slow motion, the camera
// chasing it, and the level is won a second after it has come to rest. The level builder
// places it with its animator, its hip body (which carries BossRobotHipBehaviour; the pads,
// the body-fall zone and the far door react to it) and its eighteen suit slots (SuitSlots).
class BossRobotBehaviour final : public Behaviour, public SuitSlots {
public:
    static constexpr std::size_t kSuitCount = 35;
    static constexpr int kElementNumber = 1;

    // The knock-out.
    static constexpr float kDyingTimeScale = 0.1f;
    static constexpr float kImpulseDelay = 0.03f;
    static constexpr float kImpulseUp = 100.0f;
    static constexpr int kImpulseForwardMin = 1300;
    static constexpr int kImpulseForwardMax = 2499;
    static constexpr float kTimeScaleRecoveryDelay = 0.1f;
    static constexpr float kTimeScaleRecoverySeconds = 0.9f;
    static constexpr float kCameraSeconds = 0.3f;
    // The spin the blow gives the figure (radians per second backwards, and askew).
    static constexpr float kTumbleMin = 1.6f;
    static constexpr float kTumbleMax = 2.6f;
    static constexpr float kTumbleAskew = 0.5f;
    // The flight: the camera keeps this far behind the hips, and the boss is at rest once its
    // hips move forward no faster than kRestSpeed, at the earliest kMinFlightSeconds (unscaled
    // physics time) after the impulse.
    static constexpr float kChaseDistance = 16.0f;
    static constexpr float kChaseSeconds = 0.1f;
    static constexpr float kRestSpeed = 1.0f;
    static constexpr float kMinFlightSeconds = 3.0f;
    static constexpr float kGameEndDelay = 1.0f;

    // The suit numbers the bosses wear, one boss after the other.
    static const std::array<int, kSuitCount>& SuitSequence();
    // The suit of the boss with this counter value (wrapping round the sequence).
    static int SuitFor(int bossIndex);

    ShopItemConfigs shopItemConfigs;
    Ref<ParticleSystem> hitEffect;
    Ref<Rigidbody> hipsRigidbody;

    float Health = 1.0f;
    bool IsDead = false;

    void PlayHitEffect();
    // The player's last hit: slow motion, the ragdoll and the knock-out impulse.
    void PlayDyingEffect();
    // The knock-out impulse itself, forward by `forward`, with a tumble.
    void Fling(float forward);
    void EnableRagdoll();
    void DisableRagdoll();
    // Raises LevelCompleted a second later (real time), once.
    void ShowGameEnd();

    void SetSuit();
    void ApplySuit(const std::string& bodyId, const std::string& handsId, const std::string& legsId,
                   const std::string& helmetId, const std::string& elementId);
    void ApplySuitElement(DraggableSuitBehaviour* item);
    void ApplyAvatars(int suitId);

    Animator* GetAnimator() const;
    bool IsRagdoll() const;
    bool IsGameEndShowed() const { return _isGameEndShowed; }
    const std::vector<Ref<Collider>>& RagdollColliders() const { return _ragDollColliders; }
    const std::vector<Ref<Rigidbody>>& RagdollRigidbodies() const { return _ragDollRigidbodies; }
    // The physics step at full speed.
    float DefaultFixedDeltaTime() const { return _defaultFixedDeltaTime; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ChaseWithCamera(float hipsZ);

    Ref<Animator> _animator;
    Ref<Camera> _mainCamera;
    Ref<TopUIBehaviour> _topUIBehaviour;
    std::vector<Ref<Collider>> _ragDollColliders;
    std::vector<Ref<Rigidbody>> _ragDollRigidbodies;
    float _defaultFixedDeltaTime = 0.02f;
    bool _isGameEndShowed = false;
    bool _forceAdded = false;
    // The knock-out's slow motion has not yet come back to full speed.
    bool _slowMotion = false;
    float _timeOfAddingForce = 0.0f;
    TweenHandle _chaseTween;
};

}  // namespace kestrel
