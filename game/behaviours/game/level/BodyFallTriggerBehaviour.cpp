/*
 * Plays a short series of thuds when the boss's hips first enter the zone. The trigger handler
 * filters and latches the contact, then PlaySfx starts the series; calling PlaySfx directly
 * bypasses that latch.
 */
#include "game/behaviours/game/level/BodyFallTriggerBehaviour.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {
namespace {

void PlaySound(AudioId id) {
    if (GameContext* game = GameContext::Find()) game->Audio().Play(id);
}

}  // namespace

void BodyFallTriggerBehaviour::OnTriggerEnter(Collider* other) {
    if (_alreadyTriggered || other == nullptr) return;
    if (other->gameObject()->GetComponent<BossRobotHipBehaviour>() == nullptr) return;
    _alreadyTriggered = true;
    PlaySfx();
}

void BodyFallTriggerBehaviour::PlaySfx() {
    std::vector<AudioId> sounds = {AudioId::BossBodyFall1, AudioId::BossBodyFall2, AudioId::BossBodyFall3,
                                   AudioId::BossBodyFall4, AudioId::BossBodyFall5};
    // Shuffling the list and taking its first three entries gives three different sounds, with no
    // repeats to check for.
    ExtensionMethods::Shuffle(sounds);
    PlaySound(sounds[0]);
    const AudioId second = sounds[1], third = sounds[2];
    Tweens::DelayedCall(this, kSecondSoundDelay, [this, second, third] {
        PlaySound(second);
        // Started from inside the second call, this delay counts from the second sound: the third
        // comes 1.5 + 1.0 = 2.5 seconds after the first.
        Tweens::DelayedCall(this, kThirdSoundDelay, [third] { PlaySound(third); });
    });
}

}  // namespace kestrel
