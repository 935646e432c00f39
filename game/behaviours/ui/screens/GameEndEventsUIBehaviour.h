#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIEvent.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"
#include "game/configs/PrizeType.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class Label;
class MultiplierRewardButton;
class TopUIBehaviour;

// The result of a don't-die event game. A won stage moves the stage on (the fifth closes the
// cycle and starts the event's lock), shows the prize the stage paid, counts it up and offers
// to multiply coins or gems for a ticket or a video; an item prize turns on a stand instead
// and offers no multiplier. A lost stage keeps the stage and clears the paid entry. The close
// button is the continue button; the get button goes on as well.
class GameEndEventsUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr float kPaymentDelay = 2.0f;
    static constexpr float kItemTurnSeconds = 4.0f;

    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<GameObject> ribbonSuccess, ribbonFail;
    Ref<GameObject> coinsCollectedContainer, itemContainer;
    // The stand the prize model is put on (in the item stage, with its own camera).
    Ref<GameObject> itemSlot;
    Ref<Image> backgroundImage;
    Ref<GameObject> backgroundForItem;
    Ref<Image> gemIcon, coinIcon;
    Ref<Label> coinsCollectedLabel;
    Ref<Button> continueButton, getButton;
    Ref<MultiplierRewardButton> multiplierRewardButton;

    // The prize has been paid by the level controller; this books the stage and shows it.
    void ShowLevelCompleted(PrizeType type, int amount, const std::string& itemId);
    void ShowLevelFailed();

    // How a prize model stands on the stand: its scale, and the offsets some departments need.
    struct ItemPose {
        float scale = 1.0f;
        // The model's own local position (the element floats a little).
        Vec3 modelOffset{0.0f};
        // The legs' idle effect moves down to their feet.
        bool lowerEffect = false;
    };
    static ItemPose PoseFor(std::string_view itemId);
    static constexpr Vec3 kLoweredEffect{0.0f, -0.75f, 0.0f};

    int coinsOrGemsCollected() const { return _coinsOrGemsCollected; }
    PrizeType prizeType() const { return _prizeType; }
    // The prize model on the stand, null for coins and gems.
    GameObject* shownItem() const { return _shownItem.Get(); }

protected:
    void OnCloseButtonClicked() override { Continue(); }
    void OnDestroy() override;

private:
    void EnsureSetUp();
    void ShowItemPrize(const std::string& itemId);
    void ClearItemPrize();
    void OfferGetButton();
    void PayMultiplier(int multiplier);
    void Continue();

    int _coinsOrGemsCollected = 0;
    PrizeType _prizeType = PrizeType::Coins;
    ResultScreenSteps _steps;
    bool _setUp = false;
    bool _continuing = false;
    Color _backgroundColor{0.0f};
    Ref<GameObject> _shownItem;
    TweenHandle _countUp, _pulse;
    UIEvent<>::Token _getToken = 0;
};

}  // namespace kestrel
