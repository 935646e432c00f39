#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class CharacterBehaviour;
class EnemyBehaviour;
class ParticleSystem;
class Transform;

// The arena of both events. It brings each new enemy at one of the six spawn points farthest
// from the player, sets how fast the enemies at that spot shoot for the wave, and fires the
// fireworks at the player when the game is won. The events clock asks it for enemies.
class EventsDontDieArenaBehaviour final : public Behaviour {
public:
    Ref<ParticleSystem> fireworks;
    // New enemies become children of a spawn point and stay there until they die.
    std::vector<Ref<Transform>> respawnSpots;
    std::vector<Template<EnemyBehaviour>> enemyTemplates;

    // One new enemy; every enemy at its spot shoots at the wave's (or stage's) pace.
    EnemyBehaviour* RespawnNewEnemies(int currentWave);
    // Whether any live enemy is left anywhere in the arena.
    bool HasEnemiesLeft() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindCharacter();
    void OnLevelCompleted();

    Ref<CharacterBehaviour> _character;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
