/*
 * Turns contacts into pick-ups. Trigger touches handle coins, keys and wrenches, and bumps of the
 * controller handle rare items. Each path first marks the object as taken, through its collider or
 * the key's own flag, because one object can be reported more than once. Feedback, counting and
 * the event on the bus follow, while the object flies off or is destroyed. Bots remove coins and
 * keys from the level without being credited, and do not take rare items at all.
 */
#include "game/behaviours/game/character/CharacterPickups.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/CollectibleItemBehaviour.h"
#include "game/behaviours/game/level/KeyBehaviour.h"
#include "game/behaviours/game/level/WrenchBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {
namespace {

constexpr float kFlyHeight = 15.0f;
constexpr float kFlyUpSeconds = 0.7f;
constexpr float kFlyForward = 3.0f;
constexpr float kFlyForwardSeconds = 0.5f;

}  // namespace

// Both tweens start together and the climb is the longer one, 0.7 s against 0.5 s, so destroying
// the object on its completion cuts nothing short. The Ref is tested there in case something else
// destroyed the object earlier.
void CharacterPickups::FlyAway(Transform* pickup) const {
    if (pickup == nullptr) return;
    const Ref<GameObject> object(pickup->gameObject());
    Tweens::MoveY(pickup, kFlyHeight, kFlyUpSeconds).SetEase(Ease::OutSine).OnComplete([object] {
        if (GameObject* go = object.Get()) Object::Destroy(go);
    });
    Tweens::MoveZ(pickup, pickup->position().z + kFlyForward, kFlyForwardSeconds).SetEase(Ease::OutSine);
}

// Counts first and reports afterwards, so a listener that asks for CoinsCollected sees the new
// total. Without an events manager the coin still counts.
void CharacterPickups::CollectCoin() {
    ++_coinsCollected;
    if (EventsManager* events = GameContext::FindEvents()) events->RaiseCoinCollected();
}

// The effect is looked up by its path below the figure on each call; a figure without that child
// just shows no burst.
void CharacterPickups::Pop() const {
    const CharacterBehaviour& character = Character();
    if (Transform* pop = character.transform()->Find("Effects/PickupPopEffect")) {
        character.PlayEffect(pop->gameObject()->GetComponent<ParticleSystem>());
    }
}

void CharacterPickups::OnTriggerEnter(Collider* other) {
    CharacterBehaviour& character = Character();
    // A disabled collider belongs to a pick-up already taken (the character's two colliders
    // may both report the same touch).
    if (character.IsDead() || other == nullptr || !other->enabled()) return;
    GameObject* touched = other->gameObject();

    if (CoinBehaviour* coin = touched->GetComponentInParent<CoinBehaviour>(true)) {
        // Has to precede the bot's return below, so that a coin taken by a bot cannot be taken
        // again during its flight.
        other->SetEnabled(false);
        FlyAway(coin->transform());
        if (character.isBot) return;
        character.LightVibrationWithMinDelay(CharacterBehaviour::kVibrationGap);
        character.PlayLocalSound(character.pickupCoinSfx.Get());
        Pop();
        CollectCoin();
        return;
    }

    KeyBehaviour* key = touched->GetComponentInParent<KeyBehaviour>(true);
    // A collected key is passed over here instead of ending the method, so the touch is still
    // tested for a wrench.
    if (key != nullptr && !key->AlreadyCollected()) {
        key->SetAlreadyCollected(true);
        FlyAway(key->transform());
        // The key is now marked as collected for everyone, but the bot's own _isKeyCollected stays
        // false.
        if (character.isBot) return;
        character.LightVibrationWithMinDelay(CharacterBehaviour::kVibrationGap);
        _isKeyCollected = true;
        Pop();
        if (GameContext* game = GameContext::Find()) {
            game->Audio().Play(AudioId::NewItemPickup);
            game->Events().RaiseKeyCollected();
        }
        return;
    }

    // The wrench is destroyed at once, without a flight, and it repairs bots as well as the
    // player.
    if (WrenchBehaviour* wrench = touched->GetComponentInParent<WrenchBehaviour>(true)) {
        other->SetEnabled(false);
        Object::Destroy(wrench->gameObject());
        character.PlayLocalSound(character.pickupWrenchSfx.Get());
        if (!character.isBot) character.PlayEffect(character.pickupWrenchEffect.Get());
        character.RepairSuitPart();
    }
}

void CharacterPickups::OnControllerColliderHit(const ControllerColliderHit& hit) {
    CharacterBehaviour& character = Character();
    if (character.isBot || character.IsDead() || hit.collider == nullptr) return;
    CollectibleItemBehaviour* item = hit.collider->gameObject()->GetComponentInParent<CollectibleItemBehaviour>(true);
    if (item == nullptr) return;
    BoxCollider* box = item->boxCollider();
    // The item remains solid to the controller until its box is disabled, and walking against it
    // can report a hit in frame after frame. Only a hit with the box still enabled counts.
    if (box != nullptr && !box->enabled()) return;

    character.PlayEffect(character.pickupWrenchEffect.Get());
    character.LightVibrationWithMinDelay(CharacterBehaviour::kVibrationGap);
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::NewItemPickup);
    if (box != nullptr) box->SetEnabled(false);
    FlyAway(item->transform());
    ++_rareItemsCollected;
    // Reading the id is still possible because the item lives until its climb ends.
    if (EventsManager* events = GameContext::FindEvents()) events->RaiseItemCollected(item->Id());
}

}  // namespace kestrel
