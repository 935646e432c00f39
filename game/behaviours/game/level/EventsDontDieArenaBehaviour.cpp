/*
 * Puts new enemies into the arena one at a time and answers whether live ones remain. A spawned
 * enemy is parented to its spawn point, so the pace setting and the check for the living both walk
 * the children instead of keeping a list; the points have to lie under this object to be counted.
 * The player's position steers the choice of spot and places the fireworks.
 */
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/modes/events/ArenaSpawns.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

void EventsDontDieArenaBehaviour::Awake() {
    if (EventsManager* bus = GameContext::FindEvents())
        _subscriptions += bus->LevelCompleted.Subscribe(this, &EventsDontDieArenaBehaviour::OnLevelCompleted);
}

void EventsDontDieArenaBehaviour::Start() { FindCharacter(); }

void EventsDontDieArenaBehaviour::OnDestroy() { _subscriptions.Reset(); }

void EventsDontDieArenaBehaviour::FindCharacter() {
    // Tried again at each spawn while the player is unknown; bots carry the same component and are
    // passed over.
    if (_character) return;
    for (CharacterBehaviour* c : FindObjectsOfType<CharacterBehaviour>())
        if (!c->isBot) _character = c;
}

EnemyBehaviour* EventsDontDieArenaBehaviour::RespawnNewEnemies(int currentWave) {
    FindCharacter();
    // Filled in step, so the index picked from the positions also fits the transforms; spots that
    // are gone are left out.
    std::vector<Vec3> points;
    std::vector<Transform*> spots;
    for (const Ref<Transform>& spot : respawnSpots) {
        if (Transform* t = spot.Get()) {
            spots.push_back(t);
            points.push_back(t->position());
        }
    }
    // Leaves before the random picks below, which index into both lists and need at least one
    // entry in each.
    if (spots.empty() || enemyTemplates.empty()) return nullptr;
    const Vec3 player = _character ? _character->transform()->position() : transform()->position();
    Transform* spot = spots[ArenaSpawns::Pick(points, player, Random::generator())];
    const auto& chosen =
        enemyTemplates[static_cast<std::size_t>(Random::generator().Range(0, static_cast<int>(enemyTemplates.size())))];
    EnemyBehaviour* enemy = Instantiate(chosen, spot);
    const float delay = ArenaSpawns::ShotDelay(currentWave);
    for (EnemyBehaviour* e : spot->gameObject()->GetComponentsInChildren<EnemyBehaviour>()) e->SetShotDelay(delay);
    return enemy;
}

bool EventsDontDieArenaBehaviour::HasEnemiesLeft() const {
    // A killed enemy stays a child while it greys and shrinks, so presence alone does not count.
    for (const EnemyBehaviour* e : gameObject()->GetComponentsInChildren<EnemyBehaviour>())
        if (!e->IsDead()) return true;
    return false;
}

void EventsDontDieArenaBehaviour::OnLevelCompleted() {
    ParticleSystem* effect = fireworks.Get();
    if (!_character || effect == nullptr) return;
    const Vec3 at = _character->transform()->position();
    Transform* t = effect->transform();
    t->SetPosition(Vec3(at.x, t->position().y, at.z));
    effect->Play();
}

}  // namespace kestrel
