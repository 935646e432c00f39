#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIEvent.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"
#include "game/managers/Subscription.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class Label;
class MannequinForEventsLobbyBehaviour;
class MultiplierRewardButton;
class SpriteRenderer;
class TopUIBehaviour;
class Transform;

// The result screen of a classic level. A win counts the coins up, pays a quarter of them as
// gems, offers to multiply both for a ticket or a video, and on continue may offer a whole
// suit before the next game starts; a failure only offers to go on.
class GameEndUIBehaviour final : public Behaviour {
public:
    // The suits the screen offers, in the order it offers them.
    static constexpr std::array<int, 10> kRewardSuits = {26, 27, 6, 15, 7, 5, 16, 32, 17, 33};
    static constexpr float kPaymentDelay = 2.0f;
    // How far the coin layout moves left to make room for the level multiplier.
    static constexpr float kCoinsShiftForMultiplier = 216.0f;
    static constexpr const char* kLevelCompletedText = "LEVEL COMPLETED!";
    static constexpr const char* kOfferElementId = "element_1";

    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<GameObject> ribbonSuccess, ribbonFail, multiplierContainer;
    Ref<Label> ribbonSuccessLabel;
    Ref<GameObject> coinsCollectedContainer, coinsCollectedMultiplierContainer, gemsCollectedContainer,
        gemsCollectedMultiplierContainer;
    Ref<Label> gemsCollectedLabel, gemsCollectedLabel2, coinsCollectedLabel, coinsCollectedLabel2;
    Ref<Label> multiplierLabel;
    Ref<Button> continueButton;
    Ref<MultiplierRewardButton> multiplierRewardButton;
    Ref<GameObject> resultsContainer, newItemContainer, bgForItemContainer;
    Ref<SpriteRenderer> bgSpriteRenderer;
    Ref<Image> bgImage;
    Ref<GameObject> itemSlot;
    Ref<Button> newItemNoThanksButton, newItemUnlockButton;
    Ref<GameObject> newItemUnlockButtonTicketIcon, newItemUnlockButtonRewardIcon, newItemUnlockButtonLoaderIcon;
    Ref<MannequinForEventsLobbyBehaviour> mannequin;

    void ShowLevelCompleted(int numberOfTotalCoinsCollected, float multiplier,
                            const std::vector<std::string>& itemsCollected);
    void ShowLevelFailed();

    // The continue button, the refused multiplier and the end of its payment: the suit offer
    // when one is due, else the next game. Only the first call does anything.
    void OnContinueClicked();
    // A suit is offered after the third level's win (the stored level is then 4), and from the
    // seventh level on after a boss fight.
    bool IsNeedToOfferSuitForReward() const;
    // Chooses the next suit of the list the player does not own completely, shows it and
    // offers it for a ticket or a video; `onContinue` runs once the player decided, or at once
    // when every suit of the list is complete.
    void OfferNewSuitForReward(std::function<void()> onContinue);
    // The suit number to offer, or none when every suit of the list is complete. It brings a
    // stored index that has come round the list back to 0; advancing it is the offer's part.
    static std::optional<int> GetSuitIdForReward();
    // The unlock button's icon: a ticket while tickets are held, a video while one is ready,
    // a spinning loader otherwise.
    void CheckRewardedVideoLoading();

    int coinsCollected() const { return _coinsCollected; }
    int gemsCollected() const { return _gemsCollected; }
    bool levelCompleted() const { return _levelCompleted; }
    bool bossFightCompleted() const { return _bossFightCompleted; }
    // The suit shown by the offer (0 before any).
    int offeredSuit() const { return _offeredSuit; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureSetUp();
    void ShowScreen(bool completed);
    void UnlockCollectedItems(const std::vector<std::string>& itemsCollected);
    void PayMultiplier(int multiplier);
    void StartNewGame();
    void WireContinueButton();
    void ShowOfferedSuit(int suit);
    void OnUnlockSuitClicked(int suit, const std::function<void()>& onContinue);
    void SetOfferButtonsInteractable(bool value);
    void OnRewardedVideoLoaded();
    void StopLoaderSpin();

    int _coinsCollected = 0;
    int _gemsCollected = 0;
    bool _bossFightCompleted = false;
    bool _levelCompleted = false;

    ResultScreenSteps _steps;
    bool _setUp = false;
    bool _continued = false;
    bool _offerOpen = false;
    // While the suit is offered for a video.
    Subscription _videoLoadedSubscription;
    int _offeredSuit = 0;
    Vec3 _coinsMultiplierLayoutPosition{0.0f};
    TweenHandle _coinsCountUp, _gemsCountUp, _loaderSpin;
    UIEvent<>::Token _continueToken = 0, _offerNoThanksToken = 0, _offerUnlockToken = 0;
};

}  // namespace kestrel
