// The events' side of the level end: the start in the arena and the won don't-die stage.
#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterLevelEnd.h"
#include "game/behaviours/game/character/CharacterMovement.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

void CharacterLevelEnd::PrepareForEventsMode() {
    CharacterBehaviour& character = Character();
    GameContext* game = GameContext::Find();
    if (game != nullptr) game->Audio().Stop(AudioId::Music, true);
    // The arena lies ahead of the start line, where the level controller holds the figure.
    Transform* root = transform();
    const float height = root->localPosition().y;
    root->SetLocalPosition(Vec3(0.0f, height, kEventsForward));
    const Vec3 at = root->position();
    if (Camera* camera = character.MainCamera()) {
        Transform* view = camera->transform();
        view->SetPosition(Vec3(kEventsCameraOffset.x, at.y + kEventsCameraOffset.y, at.z + kEventsCameraOffset.z));
        view->SetLocalEulerAngles(Vec3(kEventsCameraPitch, 0.0f, 0.0f));
    }
    if (Animator* animator = character.animator()) {
        animator->SetBool("Idle", true);
        animator->SetBool("Running", false);
        animator->SetBool("Victory", false);
    }
    character.Movement().RememberCameraPose();
    // As in a level once the suit is on: no shop opens over the fight or its result.
    if (TopUIBehaviour* top = character.TopUI()) top->DisableResourceBarButtons();
    if (game != nullptr) game->Events().RaiseLevelStarted();
    // The run's clock: the survival waves or the don't-die countdown.
    if (EventsRunBehaviour* run = FindObjectOfType<EventsRunBehaviour>()) run->StartRun(&character);
}

void CharacterLevelEnd::InitiateGameEndSuccessDontDieMode() {
    CharacterBehaviour& character = Character();
    if (character.isBot || character.levelCompleted() || character.IsDead()) return;
    character.SetLevelCompleted(true);
    character.SetDead(true);
    character.ShowJoystick(false);
    if (Animator* animator = character.animator()) {
        animator->SetBool("Running", false);
        ClearAttackFlags(animator);
        animator->SetBool("Dance", true);
    }
    character.Movement().StopFollowing();
    if (Transform* model = character.Model(); model != nullptr && model != transform())
        _turnTween = Tweens::LocalRotate(model, Vec3(0.0f), kDontDieWinTurnSeconds).SetLink(this);
    if (Camera* camera = character.MainCamera()) {
        Transform* view = camera->transform();
        const Vec3 at = transform()->position();
        Tweens::Move(view, at + kDontDieWinCameraOffset, kDontDieWinCameraSeconds).SetLink(this);
        Tweens::LocalRotate(view, Vec3(kDontDieWinCameraPitch, 0.0f, 0.0f), kDontDieWinCameraSeconds).SetLink(this);
    }
    UpdateMissionsProgress(false);
    if (GameContext* game = GameContext::Find()) game->Events().RaiseLevelCompleted();
}

}  // namespace kestrel
