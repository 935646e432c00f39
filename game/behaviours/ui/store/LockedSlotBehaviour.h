#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "game/configs/SlotType.h"

namespace kestrel {

class GameObject;
class ParticleSystem;

// The spinning lock on an empty table slot. It shows the VIP lock on a VIP-only slot and the
// regular one elsewhere; tapping it asks the lobby to open the skins shop at a locked item of
// that kind (LockedItemClicked).
class LockedSlotBehaviour final : public Behaviour, public IPointerClickHandler {
public:
    static constexpr float kTurnSeconds = 4.0f;

    Ref<GameObject> regularLock;
    Ref<GameObject> vipLock;
    Ref<ParticleSystem> regularEffect;
    Ref<ParticleSystem> vipEffect;

    void ShowLock(SlotType type);
    void HideLock();

    SlotType slotType() const { return _slotType; }
    bool isSpinning() const { return _spin.IsActive(); }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowModel();

    SlotType _slotType = SlotType::Regular;
    bool _shown = false;
    TweenHandle _spin;
};

}  // namespace kestrel
