/*
 * Swaps the intact door for its broken version and plays the crash when the boss's hips enter the
 * trigger.
 */
#include "game/behaviours/game/level/ArenaDoorEndBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

void ArenaDoorEndBehaviour::OnTriggerEnter(Collider* other) {
    if (other == nullptr || other->gameObject()->GetComponent<BossRobotHipBehaviour>() == nullptr) return;
    // Once the door is switched off, a further contact ends here, so the swap and the sound do not
    // repeat.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    if (GameObject* broken = shutterDoor.Get()) broken->SetActive(true);
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::DoorDestroy);
}

}  // namespace kestrel
