#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace kestrel {

class GameObject;
class ParticleSystem;
class Transform;

// The preview stand on which the skins shop shows its selected item, turning, with a ring of
// locks around it while the item is locked.
class ShopBehaviour final : public Behaviour {
public:
    static constexpr float kTurnSeconds = 4.0f;
    static constexpr float kLockersTurnSeconds = 2.5f;

    Ref<Transform> itemSlot;
    Ref<ParticleSystem> glowEffect;
    Ref<ParticleSystem> confettiEffect;
    Ref<Transform> lockers;

    void LoadItem(const std::string& itemId, bool isUnlocked);
    void PlayIdleAnimations();
    void PlayUnlockEffect();

    GameObject* currentItem() const;
    // The stand's lift for a screen of this aspect (height / width).
    static float OffsetForAspect(float aspect);
    // The model's scale on the stand by its id.
    static float ScaleForItem(const std::string& itemId);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Ref<GameObject> _currentItem;
    TweenHandle _itemSpin;
    TweenHandle _lockersSpin;
};

}  // namespace kestrel
