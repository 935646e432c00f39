#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/game/character/CharacterPart.h"
#include "game/behaviours/game/character/FlyingPieces.h"
#include "game/behaviours/game/character/SuitSlots.h"
#include "game/configs/ElementType.h"
#include "game/configs/SurvivalRewardType.h"

namespace kestrel {

class CharacterBehaviour;
class EnemyBehaviour;
class ObstacleBehaviour;
class ParticleSystem;

// The fighting of a character: the dash and what its attack range touches, the hits it takes
// (suit pieces thrown, the spared hit counts, the shield), its death and what follows it, and
// the bonuses of the survival waves.
class CharacterCombat final : public CharacterPart {
public:
    static constexpr float kDefaultAttackLength = 5.0f;
    static constexpr int kDefaultHitPoints = 100;
    static constexpr float kAttackSeconds = 0.45f;
    static constexpr float kHitSoundGap = 0.1f;
    // A rival's dash: slower, with its animation slowed to match.
    static constexpr float kBotAttackSeconds = 1.45f;
    static constexpr float kBotDashAnimatorSpeed = 0.4f;

    // The physics step the slow motions scale (taken when the figure starts).
    void RememberFixedStep();
    // Readies the flying copies of the pieces worn, as the run starts.
    void PrepareFlyingPieces();

    void Attack(const std::string& attackName);
    void BotAttack(const std::string& attackName);
    void OnEnemyInRange(EnemyBehaviour* enemy);
    void OnObstacleInRange(ObstacleBehaviour* obstacle);
    void OnCharacterEnemyInRange(CharacterBehaviour* enemy);
    void ApplyDamage(int attackPower);
    void WasteSuitPart();
    void InitiateGameOver();
    void PlayCoinsRewardAnimation();
    void ApplySurvivalReward(SurvivalRewardType rewardType);
    // The attack's effect and foot trails of the element worn.
    void SetAttackEffects(ElementType element);

    bool IsAttacking() const { return _isAttacking; }
    int hitPoints() const { return _hitPoints; }
    void SetHitPoints(int value) { _hitPoints = value; }
    bool shieldActivated() const { return _shieldActivated; }
    float attackLength() const { return _attackLength; }
    int EnemiesKilled() const { return _enemiesDefeated; }
    const std::vector<std::string>& wallsDestroyedIds() const { return _wallsDestroyedIds; }
    ParticleSystem* currentAttackEffect() const;
    ParticleSystem* currentAttackTrail(int index) const;

protected:
    void OnDestroy() override;

private:
    // True when a piece was thrown from `slot` (it was on and had a mesh to throw).
    bool ThrowSuitPart(SuitSlot slot);
    // The front test of a hit: the point is not behind the model.
    bool InFront(const Vec3& position) const;
    void PlayHitReaction(float factor);
    // The dash both attacks share: the sweep of the reach, the trails and the push forward.
    void StartDash(float distance, float seconds);
    void FinishAfterDeath();

    bool _isAttacking = false;
    std::vector<TweenHandle> _timeScaleTweens;
    float _defaultFixedDeltaTime = 0.02f;
    float _timeOfLastHit = 0.0f;
    float _timeOfLastBlockSparks = -1.0f;
    Ref<ParticleSystem> _currentAttackEffect;
    std::array<Ref<ParticleSystem>, 2> _currentAttackTrails;
    float _attackLength = kDefaultAttackLength;
    int _hitPoints = kDefaultHitPoints;
    int _enemiesDefeated = 0;
    // The walls struck in this run, each once, with room for a level's walls from the start.
    static constexpr std::size_t kWallsReserved = 64;
    std::vector<std::string> _wallsDestroyedIds;
    FlyingPieces _flyingPieces;
    bool _shieldActivated = false;
    int _receivedDamageWhileAttackingCount = 0;
    TweenHandle _dashTween;
    TweenHandle _shieldCall;
    // How far each running dash has got; overlapping dashes take the next slot in turn.
    struct DashProgress {
        float progress = 0.0f;
        Vec3 travelled{0.0f};
    };
    std::array<DashProgress, 8> _dashes;
    std::size_t _nextDash = 0;
};

}  // namespace kestrel
