#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/rewards/ChestRound.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/configs/ShopItemConfigs.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class Button;
class ChestSlotUIBehaviour;
class Graphic;
class Image;
class Label;
class TopUIBehaviour;

// The chest round after a won level with three keys: nine chests, three keys, a top prize in
// the seventh, eighth or ninth chest opened, and three more keys for a video or a ticket.
class ChestScreenUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr int kKeysPerRound = ChestRound::kKeysPerRound;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kDeactivateAfterSeconds = 0.51f;
    static constexpr float kCloseWaitSeconds = 1.0f;
    static constexpr const char* kGemsIcon = "icon_gem";

    ShopItemConfigs shopItemConfigs;
    std::string gemsIcon = kGemsIcon;
    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<Image> topPrizeSlot;
    Ref<Label> topPrizeLabel;
    Ref<GameObject> tapToOpenLabel;
    Ref<GameObject> keysContainer;
    std::vector<Ref<GameObject>> keyIcons;
    std::vector<Ref<ChestSlotUIBehaviour>> chests;
    Ref<Button> getKeysRewardButton;
    Ref<GameObject> getKeysRewardButtonLoaderIcon;
    Ref<GameObject> getKeysRewardButtonPlayerIcon;
    Ref<GameObject> getKeysRewardButtonTicketIcon;
    Ref<Button> noThanksButton;

    void Open(std::function<void()> onClosedCallback);
    void Close(bool instantly);

    // A chest's key: false when none is left or the chest was already tapped.
    bool SpendKeyOn(int chestIndex);
    // Decides and pays what the chest holds once its shake ends, and raises ChestOpened.
    void OpenChest(ChestSlotUIBehaviour* chest);
    void OnGetKeysButtonClicked();
    void OnNoThanksButtonClicked();

    int NumberOfOpenedChests() const { return _round.openedChests(); }
    const ChestRound& round() const { return _round; }
    TopUIBehaviour* TopUI() const;
    bool rewardedVideoInProgress() const { return _rewardedVideoInProgress; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloseButtonClicked() override { OnNoThanksButtonClicked(); }

private:
    void InitPrizes();
    void OnChestOpened();
    void OnRewardedVideoLoaded();
    void ShowKeys();
    void ShowOffer();
    void SetButtonsInteractable(bool interactable);
    void RefreshVideoIcons();
    void FadeIn();
    void FadeOut();
    void Unsubscribe();

    ChestRound _round;
    std::function<void()> _onClosedCallback;
    bool _rewardedVideoInProgress = false;
    bool _closing = false;
    Subscriptions _subscriptions;
    std::uint64_t _getKeysClick = 0;
    std::uint64_t _noThanksClick = 0;
    // Each graphic's own alpha, the one it fades back to.
    std::map<const Graphic*, float> _alphas;
};

}  // namespace kestrel
