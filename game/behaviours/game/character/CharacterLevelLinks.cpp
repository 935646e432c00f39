// CharacterBehaviour and the level: its objects, the start border and the pick-ups.
#include "engine/audio/AudioSource.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/CollectibleItemBehaviour.h"
#include "game/behaviours/game/level/FightingSpotBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/behaviours/game/level/KeyBehaviour.h"
#include "game/behaviours/game/level/LoadingSpotBehaviour.h"
#include "game/behaviours/game/level/StartBorderBehaviour.h"
#include "game/behaviours/game/level/WrenchBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {
namespace {

constexpr float kFlyHeight = 15.0f;
constexpr float kFlyUpSeconds = 0.7f;
constexpr float kFlyForward = 3.0f;
constexpr float kFlyForwardSeconds = 0.5f;

}  // namespace

// Only stores the pointers it is given. The start border is not among them: FindStartBorder looks
// that one up in the scene itself.
void CharacterBehaviour::InitReferences(GameObject* levelContent, CharacterRobotBehaviour* characterRobot,
                                        LoadingSpotBehaviour* loadingSpot, FinalArenaBehaviour* finalArena,
                                        FightingSpotBehaviour* fightingSpot, BossRobotBehaviour* bossRobot) {
    _levelContent = levelContent;
    _characterRobot = characterRobot;
    _loadingSpot = loadingSpot;
    _finalArena = finalArena;
    _fightingSpot = fightingSpot;
    _bossRobot = bossRobot;
}

void CharacterBehaviour::FindStartBorder() {
    _startBorder = FindObjectOfType<StartBorderBehaviour>(true);
}

// Does nothing while no border has been found, so a level without one needs no special case.
void CharacterBehaviour::ShowStartBorder(bool visible) const {
    if (StartBorderBehaviour* border = _startBorder.Get()) border->gameObject()->SetActive(visible);
}

// Sends a taken pick-up up and forward, then destroys it. The forward move is relative: a pick-up
// at z 10 ends at z 13. It takes 0.5 s and the climb 0.7 s, so both are done when the climb's
// completion destroys the object. The completion holds a Ref and tests it, because the object may
// be gone by then.
void CharacterBehaviour::FlyAway(Transform* pickup) const {
    if (pickup == nullptr) return;
    const Ref<GameObject> object(pickup->gameObject());
    Tweens::MoveY(pickup, kFlyHeight, kFlyUpSeconds).SetEase(Ease::OutSine).OnComplete([object] {
        if (GameObject* go = object.Get()) Object::Destroy(go);
    });
    Tweens::MoveZ(pickup, pickup->position().z + kFlyForward, kFlyForwardSeconds).SetEase(Ease::OutSine);
}

// The count rises even without a GameManager; only the event is skipped then.
void CharacterBehaviour::CollectCoin() {
    ++_coinsCollected;
    if (GameManager::Instance() != nullptr) GameManager::Events().RaiseCoinCollected();
}

// Tests for a coin, then a key, then a wrench, and handles the first that matches. A key already
// collected does not match, so such a touch falls through to the wrench test.
void CharacterBehaviour::OnTriggerEnter(Collider* other) {
    // A disabled collider belongs to a pick-up already taken (the character's two colliders
    // may both report the same touch).
    if (_isDead || other == nullptr || !other->enabled()) return;
    GameObject* touched = other->gameObject();

    if (CoinBehaviour* coin = touched->GetComponentInParent<CoinBehaviour>(true)) {
        // Disabled before anything else, so that a second report of this touch stops at the
        // enabled check above while the coin is still flying.
        other->SetEnabled(false);
        FlyAway(coin->transform());
        // A bot takes the coin out of the level but gets no count, sound or event for it.
        if (isBot) return;
        LightVibrationWithMinDelay(kVibrationGap);
        PlayLocalSound(pickupCoinSfx.Get());
        CollectCoin();
        return;
    }

    KeyBehaviour* key = touched->GetComponentInParent<KeyBehaviour>(true);
    if (key != nullptr && !key->AlreadyCollected()) {
        // The key is guarded by its own flag and its collider stays enabled; setting the flag
        // first keeps a second touch from counting.
        key->SetAlreadyCollected(true);
        FlyAway(key->transform());
        if (isBot) return;
        LightVibrationWithMinDelay(kVibrationGap);
        _isKeyCollected = true;
        if (GameManager::Instance() != nullptr) {
            GameManager::Audio().Play(AudioId::NewItemPickup);
            GameManager::Events().RaiseKeyCollected();
        }
        return;
    }

    // Wrenches work for bots too: there is no isBot test here, and the repair follows for either
    // kind of character.
    if (WrenchBehaviour* wrench = touched->GetComponentInParent<WrenchBehaviour>(true)) {
        other->SetEnabled(false);
        Object::Destroy(wrench->gameObject());
        PlayLocalSound(pickupWrenchSfx.Get());
        RepairSuitPart();
    }
}

void CharacterBehaviour::OnControllerColliderHit(const ControllerColliderHit& hit) {
    if (isBot || _isDead || hit.collider == nullptr) return;
    CollectibleItemBehaviour* item =
        hit.collider->gameObject()->GetComponentInParent<CollectibleItemBehaviour>(true);
    if (item == nullptr) return;
    BoxCollider* box = item->boxCollider();
    // The item stays in the scene for the 0.7 s of its flight, and the character can bump into it
    // again meanwhile. The disabled box marks it as taken.
    if (box != nullptr && !box->enabled()) return;

    PlayEffect(pickupWrenchEffect.Get());
    LightVibrationWithMinDelay(kVibrationGap);
    if (GameManager::Instance() != nullptr) GameManager::Audio().Play(AudioId::NewItemPickup);
    if (box != nullptr) box->SetEnabled(false);
    FlyAway(item->transform());
    ++_rareItemsCollected;
    // The item can still be asked for its id here, since FlyAway destroys it only at the end of
    // the climb.
    if (GameManager::Instance() != nullptr) GameManager::Events().RaiseItemCollected(item->Id());
}

}  // namespace kestrel
