/*
 * Waits for the first character or enemy to touch the trigger, then presses the button, plays the
 * sounds and sends the arrows off. Each arrow is moved by its own tween and destroyed when that
 * tween ends.
 */
#include "game/behaviours/game/level/WallArrowsButtonBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

void WallArrowsButtonBehaviour::OnTriggerEnter(Collider* other) {
    // The used flag is tested only here; a direct call to AttackWithArrows fires regardless of it.
    if (_alreadyUsed || other == nullptr) return;
    GameObject* object = other->gameObject();
    if (object->GetComponent<CharacterBehaviour>() == nullptr && object->GetComponent<EnemyBehaviour>() == nullptr)
        return;
    AttackWithArrows();
}

void WallArrowsButtonBehaviour::AttackWithArrows() {
    _alreadyUsed = true;
    if (GameObject* b = button.Get()) Tweens::LocalMoveY(b->transform(), kPressedY, kPressSeconds);
    GameContext* game = GameContext::Find();
    if (game != nullptr && game->PlayerData().SoundEnabled()) {
        game->Audio().Play(AudioId::ArrowShot);
        game->Audio().Play(AudioId::ArrowButton);
    }
    for (const Ref<GameObject>& arrow : arrows) {
        GameObject* a = arrow.Get();
        if (a == nullptr) continue;
        // The callback runs seconds later, so it holds a Ref and checks it, in case the arrow was
        // destroyed on the way.
        const Ref<GameObject> flying(a);
        // Each arrow draws its own delay, so the volley leaves ragged; the last one ends at most
        // 3.25 s after the press.
        Tweens::LocalMoveZ(a->transform(), kArrowReach, kArrowSeconds)
            .SetDelay(Random::Range(kArrowDelayMin, kArrowDelayMax))
            .OnComplete([flying] {
                if (GameObject* go = flying.Get()) Object::Destroy(go);
            });
    }
}

}  // namespace kestrel
