/*
 * Runs the lock shown on an empty slot: which model and effect are visible, its endless turn, and
 * the event a tap raises. ShowLock records the slot type and then either refreshes the models
 * directly or activates the object, which leads to ShowModel through OnEnable. OnDisable and
 * HideLock stop the turn, so it runs only while the lock is enabled.
 */
#include "game/behaviours/ui/store/LockedSlotBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

// Hidden until the store asks for it; a lock first woken by ShowLock stays shown.
void LockedSlotBehaviour::Awake() {
    if (!_shown) gameObject()->SetActive(false);
}

void LockedSlotBehaviour::OnEnable() { ShowModel(); }

void LockedSlotBehaviour::OnDisable() { _spin.Kill(); }

void LockedSlotBehaviour::ShowLock(SlotType type) {
    _slotType = type;
    _shown = true;
    // An object that is already active gets no new OnEnable, so the models must be refreshed here.
    // Type and flag are set above because Awake and OnEnable read them during activation.
    if (gameObject()->activeSelf()) {
        ShowModel();
    } else {
        gameObject()->SetActive(true);
    }
}

void LockedSlotBehaviour::HideLock() {
    _shown = false;
    _spin.Kill();
    gameObject()->SetActive(false);
}

void LockedSlotBehaviour::OnPointerClick(PointerEventData&) {
    // Without a game context there is nobody to tell, and the tap is dropped.
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    game->Events().RaiseLockedItemClicked(_slotType);
}

void LockedSlotBehaviour::ShowModel() {
    const bool vip = _slotType == SlotType::VipOnly;
    GameObject* shown = (vip ? vipLock : regularLock).Get();
    GameObject* hidden = (vip ? regularLock : vipLock).Get();
    ParticleSystem* playing = (vip ? vipEffect : regularEffect).Get();
    ParticleSystem* stopped = (vip ? regularEffect : vipEffect).Get();
    if (hidden != nullptr) hidden->SetActive(false);
    if (shown != nullptr) shown->SetActive(true);
    if (stopped != nullptr) stopped->gameObject()->SetActive(false);
    if (playing != nullptr) {
        playing->gameObject()->SetActive(true);
        playing->Play();
    }
    // With an inactive parent the models are chosen but no turn starts; OnEnable comes back here
    // later. The IsActive test keeps a repeated ShowLock from stacking a second rotation on the
    // first.
    if (!gameObject()->activeInHierarchy() || _spin.IsActive()) return;
    _spin = Tweens::LocalRotate(transform(), Vec3(0.0f, 360.0f, 0.0f), kTurnSeconds, RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
}

}  // namespace kestrel
