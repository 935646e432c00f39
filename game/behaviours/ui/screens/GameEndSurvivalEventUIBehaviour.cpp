/*
 * Shows the result of a survival run, records that the run is over and leads on to a new game.
 * ShowLevelCompleted keeps the run's amounts, puts up either the multiplier button or the get
 * button and starts the count-ups. The multiplier route goes through PayMultiplier, which adds the
 * remainder to the profile and recounts the labels from the amounts kept earlier. Both routes end
 * in Continue, which acts once.
 */
#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/configs/AudioId.h"
#include "game/configs/MultiplierButtonType.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

void GameEndSurvivalEventUIBehaviour::ShowLevelCompleted(int gemsAmount, int coinsAmount, int enemiesKilled) {
    // Done on the first show only, and ahead of ShowPopup and Appear, so the alphas are captured
    // before this method makes anything appear. The get button stands in as close button only
    // where none was assigned.
    if (!_setUp) {
        _setUp = true;
        _steps.CaptureLayoutAlphas(gameObject());
        if (!closeButton) closeButton = getButton;
    }
    _gemsCollected = gemsAmount;
    _coinsCollected = coinsAmount;
    _enemiesKilled = enemiesKilled;
    GameContext* game = GameContext::Find();
    if (game != nullptr) {
        // Every run ends the paid entry and starts the lock.
        game->PlayerData().SetEventEndlessSurvivalPaid(false);
        game->PlayerData().SetEventEndlessSurvivalCompletedDate(Clock::Current().UtcNow());
        game->Audio().Play(AudioId::LevelCompleted);
    }
    ShowPopup();
    Button* get = getButton.Get();
    if (get != nullptr) get->gameObject()->SetActive(false);

    // Without a game context canPay is false, so PayMultiplier, which needs a current context, is
    // not offered.
    const bool canPay = game != nullptr &&
                        (game->Ads().IsRewardedVideoReady() || game->PlayerData().TotalTickets() > 0);
    MultiplierRewardButton* multiplier = multiplierRewardButton.Get();
    // Zero coins rule out the offer even when gems were won: 0 coins and 5 gems lead to the get
    // button. That button was hidden above, so this branch has to bring it back.
    if (coinsAmount <= 0 || !canPay || multiplier == nullptr) {
        if (multiplier != nullptr) multiplier->gameObject()->SetActive(false);
        if (get != nullptr) {
            get->gameObject()->SetActive(true);
            _pulse.Kill();
            _pulse = ResultScreenSteps::Pulse(get->transform(), false);
        }
    } else {
        multiplier->gameObject()->SetActive(true);
        multiplier->Init(
            MultiplierButtonType::GemsAndCoins, coinsAmount, gemsAmount, [this](int m) { PayMultiplier(m); },
            [this] { Continue(); });
    }

    _steps.Appear(gameObject());
    ResultScreenSteps::ShowAmountsRow(topUIBehaviour.Get());
    using Style = ResultScreenSteps::CountStyle;
    _coinsCountUp = ResultScreenSteps::CountUp({coinsCollectedLabel}, 0, coinsAmount, Style::PlusFormatted, true, this);
    _gemsCountUp = ResultScreenSteps::CountUp({gemsCollectedLabel}, 0, gemsAmount, Style::PlusFormatted, false, this);
    _enemiesCountUp = ResultScreenSteps::CountUp({enemiesKilledLabel}, 0, enemiesKilled, Style::Formatted, false, this);
    Services::haptics().Success();
}

void GameEndSurvivalEventUIBehaviour::PayMultiplier(int multiplier) {
    ResultScreenSteps::PayForMultiplier(
        this, topUIBehaviour.Get(), AdPlacement::GameEndSuccessGetX3Survival, kPaymentDelay,
        [this, multiplier] {
            // The run's coins and gems were credited when it ended: this adds the rest of the
            // multiplied amounts.
            PlayerDataManager& profile = GameContext::Current().PlayerData();
            // Multiplied in 64 bits, since an int product could overflow. With 40 coins, 6 gems
            // and a multiplier of 3 the profile gains 80 and 12, while the labels run from 40 to
            // 120 and from 6 to 18.
            const std::int64_t extraCoins = static_cast<std::int64_t>(_coinsCollected) * (multiplier - 1);
            const std::int64_t extraGems = static_cast<std::int64_t>(_gemsCollected) * (multiplier - 1);
            profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), extraCoins));
            profile.SetTotalGems(SaturatingAdd(profile.TotalGems(), extraGems));
            using Style = ResultScreenSteps::CountStyle;
            // The first count-ups may still be running on the same labels, so they stop before the
            // new ones start.
            _coinsCountUp.Kill();
            _gemsCountUp.Kill();
            _coinsCountUp = ResultScreenSteps::CountUp({coinsCollectedLabel}, _coinsCollected,
                                                       SaturatingAdd(_coinsCollected, extraCoins), Style::PlusFormatted,
                                                       true, this);
            _gemsCountUp = ResultScreenSteps::CountUp({gemsCollectedLabel}, _gemsCollected,
                                                      SaturatingAdd(_gemsCollected, extraGems), Style::PlusFormatted,
                                                      false, this);
            if (TopUIBehaviour* top = topUIBehaviour.Get()) {
                top->UpdateCoinsLabel(true, 0.0f);
                top->UpdateGemsLabel(true, 0.0f);
            }
        },
        [this] { Continue(); });
}

void GameEndSurvivalEventUIBehaviour::Continue() {
    // The close button, the multiplier button's second callback and the end of a payment all lead
    // here; the flag lets just the first of them start a game.
    if (_continuing) return;
    _continuing = true;
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel
