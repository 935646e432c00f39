/*
 * Runs a suit through press, drag, and either dressing or return. A press claims the drag flag
 * that all suits share through the store; drag events then move the suit by short tweens until it
 * is deep enough to activate. A wearable suit flies onto the character, while a locked VIP item
 * pays one unlock step and goes back. The end of the return tween makes the suit available again.
 * Tickets and rewarded videos advance the same stored progress, and the unlock is booked once it
 * reaches the price.
 */
#include "game/behaviours/ui/DraggableSuitBehaviour.h"

#include <fmt/format.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/suit_parts/ElbowBehaviour.h"
#include "game/behaviours/ui/LobbyNewItemLabelBehaviour.h"
#include "game/behaviours/ui/LobbyRewardedButtonBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/store/DressingPose.h"
#include "game/behaviours/ui/store/ItemUnlock.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/VipEffectBehaviour.h"
#include "game/behaviours/ui/store/VipItemsProgress.h"
#include "game/configs/AudioId.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/NewItemsList.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

constexpr float kTagHeight = 1.096f;
constexpr float kFrontRowTagZ = -2.912f;
constexpr float kBackRowTagZ = -2.52f;
constexpr float kFrontRowTagScale = 0.08f;
constexpr float kBackRowTagScale = 0.1f;
// Suits at or in front of this world Z stand in the table's front row.
constexpr float kFrontRowMaxZ = -2.5f;
constexpr float kTagTilt = 23.0f;

// Writes a VIP item's unlock to the profile and reports it; nothing when it is already unlocked.
void BookVipUnlock(const std::string& itemId, bool isForTickets) {
    Services::haptics().Light();
    ItemUnlock::Book(itemId, ShopItemType::Vip, {.isForTickets = isForTickets});
}

void ReportVipItemUnlockedToMissions() {
    if (MissionsPopupBehaviour* missions = FindObjectOfType<MissionsPopupBehaviour>(true)) {
        missions->UpdateMissionProgress(0, 0, 0, 0, 0, 0, 0, 1);
    }
}

}  // namespace

// Only a suit that has woken is told of its destruction, so only Awake subscribes.
void DraggableSuitBehaviour::Awake() {
    // Awake and Initialize may come in either order; whichever is first does the setup, and the
    // other finds it done.
    EnsureCreated();
    EventsManager* events = GameContext::FindEvents();
    // A non-empty list means an earlier call has already subscribed, and a second subscription
    // would run the handler twice per event.
    if (!_subscriptions.empty() || events == nullptr) return;
    _subscriptions += events->RewardedVideoLoaded.Subscribe(this, &DraggableSuitBehaviour::OnRewardedVideoLoaded);
    _subscriptions += events->AllTicketsUsed.Subscribe(this, &DraggableSuitBehaviour::OnRewardedVideoLoaded);
}

void DraggableSuitBehaviour::EnsureCreated() {
    if (_created) return;
    _created = true;
    _transform = transform();
    _initialPosition = transform()->position();
    // Suits with an elbow part turn about their X axis, the others about Y. Either way it is one
    // full turn, which the idle loop repeats.
    _rotationVector = gameObject()->GetComponentInChildren<ElbowBehaviour>(true) != nullptr ? Vec3(360.0f, 0.0f, 0.0f)
                                                                                            : Vec3(0.0f, 360.0f, 0.0f);
    _rewardedButton = gameObject()->GetComponentInChildren<LobbyRewardedButtonBehaviour>(true);
    _newItemLabel = gameObject()->GetComponentInChildren<LobbyNewItemLabelBehaviour>(true);
}

void DraggableSuitBehaviour::OnDestroy() {
    KillMoves();
    _spinTween.Kill();
    _unspinTween.Kill();
}

void DraggableSuitBehaviour::Initialize(StoreBehaviour* storeBehaviour, CharacterBehaviour* characterBehaviour,
                                        Behaviour* shopUIBehaviour, ShopItemType itemType) {
    // The type must be stored before the Prepare calls below, because both choose what to show by
    // it.
    EnsureCreated();
    _storeBehaviour = storeBehaviour;
    _characterBehaviour = characterBehaviour;
    _shopUIBehaviour = shopUIBehaviour;
    _itemType = itemType;
    if (LobbyRewardedButtonBehaviour* tag = _rewardedButton.Get()) tag->Initialize(id, shopUIBehaviour);
    PrepareIdleEffect();
    PrepareRewardedButton();
    ShowNewLabelIfNeeded();
    PlayIdleAnimations();
}

LobbyRewardedButtonBehaviour* DraggableSuitBehaviour::rewardedButton() const { return _rewardedButton.Get(); }

LobbyNewItemLabelBehaviour* DraggableSuitBehaviour::newItemLabel() const { return _newItemLabel.Get(); }

// Drag targets and the activation distance are measured from this world position, so call it while
// the suit rests in its slot.
void DraggableSuitBehaviour::UpdateInitialPosition() { _initialPosition = transform()->position(); }

bool DraggableSuitBehaviour::IsWearable() const {
    // The profile is consulted only for VIP items; other types are wearable without a game
    // context.
    return _itemType != ShopItemType::Vip || GameContext::Current().PlayerData().IsUnlocked(id);
}

void DraggableSuitBehaviour::OnRewardedVideoLoaded() {
    if (gameObject()->activeInHierarchy()) RefreshTagIcons();
}

void DraggableSuitBehaviour::OnApplicationPause(bool) { RefreshTagIcons(); }

void DraggableSuitBehaviour::OnApplicationFocus(bool) { RefreshTagIcons(); }

void DraggableSuitBehaviour::RefreshTagIcons() const {
    if (LobbyRewardedButtonBehaviour* tag = _rewardedButton.Get()) tag->CheckRewardedVideoLoading();
}

// The root effect itself is left as it is; only the systems below it are switched. An ordinary
// item shows them all except the VIP effect, and a VIP item shows the VIP effect alone. Without a
// VIP effect, a VIP item has all of them off.
void DraggableSuitBehaviour::PrepareIdleEffect() {
    ParticleSystem* root = idleEffect.Get();
    if (root == nullptr) return;
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* system : root->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (system != root) systems.push_back(system);
    }
    ParticleSystem* vipEffect = nullptr;
    for (ParticleSystem* system : systems) {
        if (system->GetComponent<VipEffectBehaviour>() != nullptr) {
            vipEffect = system;
            break;
        }
    }
    if (_itemType != ShopItemType::Vip) {
        for (ParticleSystem* system : systems) system->gameObject()->SetActive(true);
        if (vipEffect != nullptr) vipEffect->gameObject()->SetActive(false);
        return;
    }
    for (ParticleSystem* system : systems) system->gameObject()->SetActive(false);
    if (vipEffect == nullptr) return;
    vipEffect->gameObject()->SetActive(true);
    // Systems nested in the VIP effect were in the list switched off above, so they have to be
    // switched on again with their parent.
    for (ParticleSystem* system : vipEffect->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        system->gameObject()->SetActive(true);
    }
}

void DraggableSuitBehaviour::PlaceInFrontOfSlot(Transform* item, float z, float scale) const {
    Transform* slot = transform()->parent();
    if (item == nullptr || slot == nullptr) return;
    Transform* row = slot->parent();
    // The item is posed in the row's space, so the same height, depth and scale serve slots
    // whatever their own offset or scale; only x comes from the slot. It then goes back under the
    // slot with its world pose kept, so that it belongs to the slot again.
    item->SetParent(row, false);
    item->SetLocalPosition(Vec3(slot->localPosition().x, kTagHeight, z));
    item->SetEulerAngles(Vec3(kTagTilt, 0.0f, 0.0f));
    item->SetLocalScale(Vec3(scale));
    item->SetParent(slot, true);
}

void DraggableSuitBehaviour::PrepareRewardedButton() {
    LobbyRewardedButtonBehaviour* tag = _rewardedButton.Get();
    if (tag == nullptr) return;
    if (_itemType != ShopItemType::Vip || GameContext::Current().PlayerData().IsUnlocked(id)) {
        tag->gameObject()->SetActive(false);
        return;
    }
    tag->gameObject()->SetActive(true);
    tag->CheckRewardedVideoLoading();
    PlaceInFrontOfSlot(tag->transform(), kFrontRowTagZ, kFrontRowTagScale);
}

void DraggableSuitBehaviour::ShowNewLabelIfNeeded() {
    LobbyNewItemLabelBehaviour* marker = _newItemLabel.Get();
    const bool isNew = NewItemsList::Contains(GameContext::Current().PlayerData().NewItems(), id);
    if (!isNew) {
        if (marker != nullptr) marker->gameObject()->SetActive(false);
        _isNewLabelActive = false;
        return;
    }
    // The flag records that the item is new even when the suit has no marker to show.
    _isNewLabelActive = true;
    if (marker == nullptr) return;
    marker->gameObject()->SetActive(true);
    // The limit itself counts as front: a suit at Z -2.5 gets the marker at -2.912 with scale
    // 0.08, one at -2.1 gets -2.52 with scale 0.1.
    const bool frontRow = transform()->position().z <= kFrontRowMaxZ;
    PlaceInFrontOfSlot(marker->transform(), frontRow ? kFrontRowTagZ : kBackRowTagZ,
                       frontRow ? kFrontRowTagScale : kBackRowTagScale);
}

void DraggableSuitBehaviour::PlayIdleAnimations() {
    if (ParticleSystem* effect = idleEffect.Get()) effect->Play();
    Transform* spinning = container.Get();
    if (spinning == nullptr) return;
    // A turn back to rest may still be running after a quick release, and two rotations must not
    // drive the same container.
    _unspinTween.Kill();
    _spinTween.Kill();
    // Each loop adds a full 360 degrees and so ends in the orientation it began with. With linear
    // easing the restart shows neither a jump nor a change of speed.
    _spinTween = Tweens::LocalRotate(spinning, _rotationVector, kIdleTurnSeconds, RotateMode::LocalAxisAdd)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
}

void DraggableSuitBehaviour::StopIdleAnimations() {
    Transform* spinning = container.Get();
    if (spinning != nullptr) Tweens::Kill(spinning);
    _spinTween.Kill();
    KillMoves();
    if (ParticleSystem* effect = idleEffect.Get()) {
        effect->Clear();
        effect->Stop();
    }
    // A suit without a container still has its moves and particles stopped above; only the turn
    // back to rest is skipped.
    if (spinning == nullptr) return;
    _unspinTween = Tweens::LocalRotate(spinning, Vec3(0.0f), kReturnSeconds);
}

void DraggableSuitBehaviour::KillMoves() {
    _moveTween.Kill();
    _scaleTween.Kill();
    // Tweens started on the transform without a handle are stopped too. The stored reference is
    // checked first, since this also runs during destruction.
    if (Transform* t = _transform.Get()) Tweens::Kill(t);
}

void DraggableSuitBehaviour::OnPointerDown(PointerEventData&) {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    StoreBehaviour* store = _storeBehaviour.Get();
    // One suit at a time: a press is ignored while another suit is held, while this one is still
    // returning, or once it is on its way to the character.
    if (_activated || !_availableToDrag || (store != nullptr && store->AnySuitIsInDragging())) return;
    if (store != nullptr) store->SetAnySuitIsInDragging(true);
    // Stays false until the return tween completes. Meanwhile OnDrag and OnPointerUp read it as
    // the sign that this suit was picked up.
    _availableToDrag = false;
    game->Events().RaiseStoreItemMoved();
    StopIdleAnimations();

    PlayerDataManager& data = game->PlayerData();
    const std::string newItems = data.NewItems();
    // Touching the item counts as having seen it. The id leaves the profile's list, so the label
    // check at the end of the return keeps the marker hidden.
    if (NewItemsList::Contains(newItems, id)) data.SetNewItems(NewItemsList::Removed(newItems, id));
    if (LobbyNewItemLabelBehaviour* marker = _newItemLabel.Get()) marker->gameObject()->SetActive(false);
    _isNewLabelActive = false;

    // The slot may have moved since the last capture. This has to precede the lift, because the
    // drag offsets are added to the resting position.
    if (transform()->position() != _initialPosition) _initialPosition = transform()->position();
    // OnDrag adds the same 0.2 and 0.1, so the first drag event carries on from the lifted
    // position without a jump.
    _moveTween = Tweens::Move(transform(), _initialPosition + Vec3(0.0f, 0.2f, 0.1f), kLiftSeconds);
}

// The press has already lifted the suit, so the start of a drag adds nothing.
void DraggableSuitBehaviour::OnBeginDrag(PointerEventData&) {}

void DraggableSuitBehaviour::OnDrag(PointerEventData& data) {
    StoreBehaviour* store = _storeBehaviour.Get();
    // After a VIP step the pointer may still be down. Without the reward flag, further drag events
    // could pay a second step while the suit returns.
    if (_activated || _availableToDrag || _vipRewardTriggered) return;
    if (store == nullptr || !store->AnySuitIsInDragging()) return;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (width <= 0.0f || height <= 0.0f) return;
    // Measured in pixels from the press and divided by the screen size below, so the same gesture
    // works at any resolution.
    const Vec2 moved = data.position - data.pressPosition;
    CharacterBehaviour* character = _characterBehaviour.Get();
    const float characterZ = character != nullptr ? character->transform()->position().z : _initialPosition.z;
    const float suitZ = transform()->position().z;
    // Upward movement both raises the suit and brings it closer to the character. Half a screen
    // height up, with the character 1 unit away in Z, gives y + 0.7 and z + 0.6. A drag across the
    // whole width moves x by about 0.77. The suit's current Z is used, so the depth factor shrinks
    // as it approaches.
    const Vec3 target(_initialPosition.x + (moved.x / width) / 1.3f, _initialPosition.y + 0.2f + moved.y / height,
                      _initialPosition.z + 0.1f + (moved.y / height) * (characterZ - suitZ));
    // Each event replaces the previous tween, so the suit trails the finger by up to 0.2 seconds.
    _moveTween.Kill();
    _moveTween = Tweens::Move(transform(), target, kDragMoveSeconds);
    CheckIfReadyToActivate();
}

void DraggableSuitBehaviour::CheckIfReadyToActivate() {
    const DressingPose pose = DressingPose::For(*gameObject());
    // Tests where the suit is now, not the tween's target. Resting at Z -2.9, it activates from
    // -2.6 on.
    if (transform()->position().z < _initialPosition.z + kActivationDistance) return;
    StoreBehaviour* store = _storeBehaviour.Get();
    // The suit goes back even when this step completes the unlock; putting it on takes another
    // drag. The store's flag is released at once, so another suit can be picked up during the
    // return.
    if (!IsWearable()) {
        UnlockVipRewardTriggered();
        GoToInitialPosition();
        if (store != nullptr) store->SetAnySuitIsInDragging(false);
        return;
    }
    // With nobody to wear it, the suit stays held until the release sends it back.
    if (_characterBehaviour.IsNull()) return;
    // From here on OnPointerUp and OnEndDrag leave the suit alone, so letting go cannot call it
    // back from its flight.
    _activated = true;
    KillMoves();
    _moveTween = Tweens::Move(transform(), pose.target, kDragMoveSeconds).SetEase(Ease::Linear);
    // The suit may be destroyed before the tween ends, so the callback holds a checked reference
    // instead of a bare pointer. At 0.21 seconds the scale tween outlasts the 0.2 second move, so
    // the suit has arrived when the character puts it on.
    const Ref<DraggableSuitBehaviour> self(this);
    _scaleTween = Tweens::Scale(transform(), pose.scale, 0.21f).SetEase(Ease::Linear).OnComplete([self] {
        DraggableSuitBehaviour* suit = self.Get();
        if (suit == nullptr) return;
        suit->_moveTween.Kill();
        // Fetched before ApplySuit, so that releasing the flag afterwards does not read the suit
        // again.
        StoreBehaviour* owner = suit->_storeBehaviour.Get();
        if (CharacterBehaviour* wearer = suit->_characterBehaviour.Get()) wearer->ApplySuit(suit);
        if (owner != nullptr) owner->SetAnySuitIsInDragging(false);
    });
}

void DraggableSuitBehaviour::OnEndDrag(PointerEventData&) {
    // A release after a drag can reach both this handler and OnPointerUp; the second call merely
    // restarts the return. The store's flag is not released here.
    if (!_activated) GoToInitialPosition();
}

void DraggableSuitBehaviour::OnPointerUp(PointerEventData&) {
    // If the suit is still available, this press did not pick it up, and the store's flag may
    // belong to another suit.
    if (_activated || _availableToDrag) return;
    if (StoreBehaviour* store = _storeBehaviour.Get()) store->SetAnySuitIsInDragging(false);
    GoToInitialPosition();
}

void DraggableSuitBehaviour::GoToInitialPosition() {
    KillMoves();
    if (Transform* spinning = container.Get()) Tweens::Kill(spinning);
    const Ref<DraggableSuitBehaviour> self(this);
    // Local zero is the slot's origin, so the suit lands correctly even if the slot has moved.
    // Only completion makes it available again; if the tween is killed, another return has to
    // finish first.
    _moveTween = Tweens::LocalMove(transform(), Vec3(0.0f), kReturnSeconds).OnComplete([self] {
        DraggableSuitBehaviour* suit = self.Get();
        if (suit == nullptr) return;
        suit->_availableToDrag = true;
        suit->_vipRewardTriggered = false;
        suit->ShowNewLabelIfNeeded();
    });
    PlayIdleAnimations();
}

// The tag's price comes first, then the catalogue's. An id unknown to both costs 1, so a single
// step unlocks it.
int DraggableSuitBehaviour::VipPrice() const {
    if (const LobbyRewardedButtonBehaviour* tag = _rewardedButton.Get()) return tag->Price();
    const ShopItemConfig* config = ShopItemCatalog::Find(id);
    return config != nullptr ? config->price : 1;
}

void DraggableSuitBehaviour::UnlockVipRewardTriggered() {
    // Set before anything is paid, and cleared when the return tween completes.
    _vipRewardTriggered = true;
    PlayerDataManager& data = GameContext::Current().PlayerData();
    const int tickets = data.TotalTickets();
    if (tickets <= 0) {
        AdsManager& ads = GameContext::Current().Ads();
        const bool ready = ads.IsRewardedVideoReady();
        GameContext::Current().Audio().Play(ready ? AudioId::ButtonClick : AudioId::ButtonInactive);
        bool musicStopped = false;
        if (ready) {
            // Music is stopped only when a video is ready, and the callback gets that fact so it
            // restarts only what was stopped here.
            GameContext::Current().Audio().StopAll();
            musicStopped = true;
        } else if (LobbyRewardedButtonBehaviour* tag = _rewardedButton.Get()) {
            tag->ShowNoAdsNotification();
        }
        const int progress = VipItemsProgress::Check(id);
        const Ref<DraggableSuitBehaviour> self(this);
        // Id, price and progress are copied now, because the suit may no longer exist when the
        // video closes and the step must still be booked.
        const std::string itemId = id;
        const int price = VipPrice();
        ads.ShowRewardedAndThen(
            [self, itemId, price, musicStopped, progress](bool rewardEarned) {
                if (DraggableSuitBehaviour* suit = self.Get()) {
                    suit->OnVipVideoClosed(rewardEarned, musicStopped, progress);
                    return;
                }
                // The table was rebuilt while the video played: the step still counts.
                GameContext* game = GameContext::Find();
                if (game == nullptr) return;
                if (musicStopped && game->PlayerData().SoundEnabled()) game->Audio().PlayMusic(AudioId::Music);
                if (!rewardEarned) return;
                // With price 3, progress 1 stores 2, and progress 2 books the unlock. There is no
                // tag to update on this path, only the profile and the missions.
                if (progress + 1 < price) {
                    VipItemsProgress::Update(itemId, progress + 1);
                } else {
                    BookVipUnlock(itemId, false);
                    ReportVipItemUnlockedToMissions();
                }
            },
            AdPlacement::LobbyUnlockVipItem);
        return;
    }
    const int progress = VipItemsProgress::Check(id);
    const int price = VipPrice();
    const int spent = VipItemsProgress::TicketsToSpend(price, progress, tickets);
    // The new total is stored before the label update and the event, so listeners that read the
    // profile see the reduced count.
    data.SetTotalTickets(tickets - spent);
    if (TopUIBehaviour* top = FindObjectOfType<TopUIBehaviour>(true)) top->UpdateTicketsLabel(false, 0.0f);
    if (data.TotalTickets() <= 0) GameContext::Current().Events().RaiseAllTicketsUsed();
    // With price 5 and progress 2, spending 2 tickets stores 4 and refreshes the tag's price;
    // spending 3 reaches 5 and unlocks the item.
    if (progress + spent < price) {
        VipItemsProgress::Update(id, progress + spent);
        if (LobbyRewardedButtonBehaviour* tag = _rewardedButton.Get()) tag->UpdatePrice();
    } else {
        UnlockItem(true);
        ReportVipItemUnlocked();
    }
    RefreshTagIcons();
}

void DraggableSuitBehaviour::OnVipVideoClosed(bool rewardEarned, bool musicStopped, int progress) {
    // Music comes back whether or not the reward was earned, unless sound is switched off by now.
    if (musicStopped && GameContext::Current().PlayerData().SoundEnabled())
        GameContext::Current().Audio().PlayMusic(AudioId::Music);
    if (rewardEarned) {
        // The progress passed in was read before the video, so exactly one step is added to it.
        const int reached = progress + 1;
        if (reached < VipPrice()) {
            VipItemsProgress::Update(id, reached);
            if (LobbyRewardedButtonBehaviour* tag = _rewardedButton.Get()) tag->UpdatePrice();
        } else {
            UnlockItem(false);
            ShowNewLabelIfNeeded();
            ReportVipItemUnlocked();
        }
    }
    RefreshTagIcons();
}

void DraggableSuitBehaviour::ReportVipItemUnlocked() const { ReportVipItemUnlockedToMissions(); }

void DraggableSuitBehaviour::UnlockItem(bool isForTickets) {
    // Booking must come first: PrepareRewardedButton asks the profile whether the item is
    // unlocked, and then hides the tag.
    BookVipUnlock(id, isForTickets);
    PrepareRewardedButton();
}

}  // namespace kestrel
