#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "game/configs/ShopItemType.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class CharacterBehaviour;
class LobbyNewItemLabelBehaviour;
class LobbyRewardedButtonBehaviour;
class ParticleSystem;
class StoreBehaviour;
class Transform;

// One suit item on the garage table. It rests in its slot turning slowly; the player presses
// it and drags it towards the character, and once it has come far enough it flies onto the
// character, who puts it on (CharacterBehaviour::ApplySuit). A locked VIP item cannot be put
// on: each drag of it pays one unlock step, with tickets or a rewarded video, and it goes back
// to its slot. Every suit template of the warehouse carries this component on its root.
class DraggableSuitBehaviour final : public Behaviour,
                                     public IPointerDownHandler,
                                     public IPointerUpHandler,
                                     public IBeginDragHandler,
                                     public IDragHandler,
                                     public IEndDragHandler {
public:
    static constexpr float kIdleTurnSeconds = 4.0f;
    static constexpr float kLiftSeconds = 0.1f;
    static constexpr float kDragMoveSeconds = 0.2f;
    static constexpr float kReturnSeconds = 0.3f;
    // How far beyond its resting Z a suit must come before it is put on.
    static constexpr float kActivationDistance = 0.3f;

    // Set on the template.
    std::string id;
    // The child that spins while the suit rests.
    Ref<Transform> container;
    // The root of the idle particle effect.
    Ref<ParticleSystem> idleEffect;

    // Called by the store right after it has created the suit. shopUIBehaviour is the
    // skins-shop screen (may be null until that screen exists).
    void Initialize(StoreBehaviour* storeBehaviour, CharacterBehaviour* characterBehaviour, Behaviour* shopUIBehaviour,
                    ShopItemType itemType);
    void UpdateInitialPosition();

    const std::string& Id() const { return id; }
    // On its way onto the character.
    bool Activated() const { return _activated; }
    bool IsNewLabelActive() const { return _isNewLabelActive; }
    bool availableToDrag() const { return _availableToDrag; }
    bool vipRewardTriggered() const { return _vipRewardTriggered; }
    ShopItemType itemType() const { return _itemType; }
    const Vec3& initialPosition() const { return _initialPosition; }
    const Vec3& rotationVector() const { return _rotationVector; }
    LobbyRewardedButtonBehaviour* rewardedButton() const;
    LobbyNewItemLabelBehaviour* newItemLabel() const;
    // Unlocked, or not a VIP item: it can be put on.
    bool IsWearable() const;

    void PlayIdleAnimations();
    void StopIdleAnimations();
    void GoToInitialPosition();
    // One unlock step of a locked VIP item.
    void UnlockVipRewardTriggered();
    void ShowNewLabelIfNeeded();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureCreated();
    void OnRewardedVideoLoaded();
    void PrepareIdleEffect();
    void PrepareRewardedButton();
    void CheckIfReadyToActivate();
    void UnlockItem(bool isForTickets);
    void OnVipVideoClosed(bool rewardEarned, bool musicStopped, int progress);
    void ReportVipItemUnlocked() const;
    void RefreshTagIcons() const;
    int VipPrice() const;
    void KillMoves();
    // Puts a tag or marker in front of the slot, in the table row's space.
    void PlaceInFrontOfSlot(Transform* item, float z, float scale) const;

    Ref<Transform> _transform;
    Vec3 _initialPosition{0.0f};
    ShopItemType _itemType = ShopItemType::Rare;
    Ref<LobbyRewardedButtonBehaviour> _rewardedButton;
    Ref<LobbyNewItemLabelBehaviour> _newItemLabel;
    Ref<CharacterBehaviour> _characterBehaviour;
    Ref<StoreBehaviour> _storeBehaviour;
    Ref<Behaviour> _shopUIBehaviour;
    Vec3 _rotationVector{0.0f, 360.0f, 0.0f};
    bool _availableToDrag = true;
    bool _vipRewardTriggered = false;
    bool _activated = false;
    bool _isNewLabelActive = false;
    bool _created = false;
    Subscriptions _subscriptions;
    TweenHandle _moveTween;
    TweenHandle _scaleTween;
    TweenHandle _spinTween;
    TweenHandle _unspinTween;
};

}  // namespace kestrel
