/*
 * Turns what the level code reports into calls on the screens held in this object's Refs. The
 * end-of-game methods go through AfterResultDelay, which hides the play hint at once and runs a
 * lambda later; the lambda looks its screen up only then and records the name that lastRequest
 * returns. The call-to-action, rate-us and top-bar methods act immediately. The VIP reward is
 * tested twice, before and after its own delay. An empty Ref just skips its screen.
 */
#include "game/behaviours/ui/UIBehaviour.h"

#include <utility>

#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"
#include "game/behaviours/ui/screens/GemsWelcomeBonusPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/RateUsPopupBehaviour.h"
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"
#include "game/configs/CountryConfigs.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

// Compares calendar days, not elapsed hours: a reward taken at 23:59 is due again one minute
// later, while one taken at 00:01 is not due at 23:59 the same day. If the clock has gone back to
// an earlier day, nothing is due.
bool UIBehaviour::IsVipRewardDue(DateTime lastRewardEarned, DateTime now) {
    return lastRewardEarned.Date() < now.Date();
}

void UIBehaviour::ProcessLevelStarted() {
    if (CallToActionUIBehaviour* hints = callToActionUIBehaviour.Get()) {
        hints->Hide();
        hints->ShowCallToAction();
    }
    // The name is recorded even when the Ref above was empty, so lastRequest tells what was
    // decided, not that a screen appeared.
    Request("LevelStarted");
}

void UIBehaviour::ProcessLevelFailedClassic() {
    AfterResultDelay([this] {
        if (GameEndUIBehaviour* screen = gameEndUIBehaviour.Get()) screen->ShowLevelFailed();
        Request("LevelFailedClassic");
    });
}

void UIBehaviour::ProcessLevelFailedPvp() {
    AfterResultDelay([this] {
        if (GameEndPvpUIBehaviour* screen = gameEndUIPvpBehaviour.Get()) screen->ShowLevelFailed();
        Request("LevelFailedPvp");
    });
}

void UIBehaviour::ProcessLevelFailedEventsMode() {
    AfterResultDelay([this] {
        if (GameEndEventsUIBehaviour* screen = gameEndEventsUIBehaviour.Get()) screen->ShowLevelFailed();
        Request("LevelFailedEventsMode");
    });
}

void UIBehaviour::ProcessLevelCompletedClassic(int numberOfTotalCoinsCollected, float multiplier,
                                               const std::vector<std::string>& itemsCollected) {
    // The strings and the vector are captured by value because the lambda runs after this call has
    // returned, when the caller's references may no longer be valid.
    AfterResultDelay([this, numberOfTotalCoinsCollected, multiplier, itemsCollected] {
        const PlayerDataManager* profile = GameContext::FindPlayerData();
        ChestScreenUIBehaviour* chests = chestScreenUIBehaviour.Get();
        // The profile is read after the delay, so the key count is the one at that moment. With 2
        // keys the result opens directly, with 3 the chests come first; a missing profile or chest
        // screen also falls back to the result, so the flow never stalls here.
        if (profile == nullptr || profile->KeysCollected() < kKeysForChests || chests == nullptr) {
            ShowClassicResult(numberOfTotalCoinsCollected, multiplier, itemsCollected);
            return;
        }
        // The callback is handed to another object and may run much later, so it finds the router
        // again through a Ref and does nothing if that gives null.
        const Ref<UIBehaviour> self(this);
        chests->Open([self, numberOfTotalCoinsCollected, multiplier, itemsCollected] {
            if (UIBehaviour* router = self.Get())
                router->ShowClassicResult(numberOfTotalCoinsCollected, multiplier, itemsCollected);
        });
        Request("ChestScreen");
    });
}

// Reached either straight from the delayed call or from the chest screen's callback, so it must
// not add a delay of its own.
void UIBehaviour::ShowClassicResult(int numberOfTotalCoinsCollected, float multiplier,
                                    const std::vector<std::string>& itemsCollected) {
    if (GameEndUIBehaviour* screen = gameEndUIBehaviour.Get())
        screen->ShowLevelCompleted(numberOfTotalCoinsCollected, multiplier, itemsCollected);
    Request("LevelCompletedClassic");
}

void UIBehaviour::ProcessLevelCompletedPvp(int numberOfTotalCoinsCollected, const std::string& playerCountrySprite,
                                           const CountryConfigs& countryConfigs, const std::string& playerNames) {
    // Copies the whole CountryConfigs, which needs its full definition; the class header only
    // declares it.
    AfterResultDelay([this, numberOfTotalCoinsCollected, playerCountrySprite, countryConfigs, playerNames] {
        if (GameEndPvpUIBehaviour* screen = gameEndUIPvpBehaviour.Get())
            screen->ShowLevelCompleted(numberOfTotalCoinsCollected, playerCountrySprite, countryConfigs, playerNames);
        Request("LevelCompletedPvp");
    });
}

void UIBehaviour::ProcessLevelCompletedDontDieEventMode(PrizeType type, int amount, const std::string& itemId) {
    AfterResultDelay([this, type, amount, itemId] {
        if (GameEndEventsUIBehaviour* screen = gameEndEventsUIBehaviour.Get())
            screen->ShowLevelCompleted(type, amount, itemId);
        Request("LevelCompletedDontDieEventMode");
    });
}

void UIBehaviour::ProcessLevelCompletedSurvivalEventMode(int gemsAmount, int coinsAmount, int enemiesKilled) {
    AfterResultDelay([this, gemsAmount, coinsAmount, enemiesKilled] {
        if (GameEndSurvivalEventUIBehaviour* screen = gameEndSurvivalEventUIBehaviour.Get())
            screen->ShowLevelCompleted(gemsAmount, coinsAmount, enemiesKilled);
        Request("LevelCompletedSurvivalEventMode");
    });
}

void UIBehaviour::ShowStoreCallToAction() {
    if (CallToActionUIBehaviour* hints = callToActionUIBehaviour.Get()) hints->ShowStoreCallToAction();
    Request("StoreCallToAction");
}

void UIBehaviour::HideCallToActionStore() {
    if (CallToActionUIBehaviour* hints = callToActionUIBehaviour.Get()) hints->HideCallToActionStore();
    Request("HideCallToActionStore");
}

void UIBehaviour::ShowRateUsPopup() {
    if (RateUsPopupBehaviour* popup = rateUsPopupBehaviour.Get()) popup->Open();
    Request("RateUsPopup");
}

void UIBehaviour::ShowVipProposalOrRewardIfNeeded() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    // A reward that is not due schedules nothing. Each call that finds it due schedules a separate
    // check, which is why the check repeats the date test.
    if (profile == nullptr || !IsVipRewardDue(profile->LastVipRewardEarnedDate(), Clock::Current().Now())) return;
    Tweens::DelayedCall(this, kVipRewardDelay, [this] { OpenVipRewardIfStillInLobby(); });
}

void UIBehaviour::OpenVipRewardIfStillInLobby() {
    // A player who engaged the suit within the delay is running the level by now: a popup
    // would cover the joystick, so the reward waits for the next lobby.
    const MidUIBehaviour* lobby = midUIBehaviour.Get();
    // Without a lobby object the suit counts as not engaged. Returning here schedules no retry:
    // ShowVipProposalOrRewardIfNeeded has to be called again.
    if (lobby != nullptr && lobby->suitEngaged()) return;
    // It may have been taken meanwhile (another call that came due first).
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr || !IsVipRewardDue(profile->LastVipRewardEarnedDate(), Clock::Current().Now())) return;
    if (VipMembershipRewardPopupUiBehaviour* popup = vipMembershipRewardPopupUiBehaviour.Get()) popup->Open(this);
}

void UIBehaviour::ShowBonusGemsRewardIfNeeded() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    // Level 14 still returns; 15 is the first level that gets the offer. Nothing here marks the
    // bonus as received, so the popup is requested on every call until the profile says it was.
    if (profile == nullptr || profile->CurrentLevel() <= kWelcomeBonusAboveLevel || profile->GemsWelcomeBonusReceived())
        return;
    if (GemsWelcomeBonusPopupUIBehaviour* popup = gemsWelcomeBonusPopupUIBehaviour.Get()) popup->Open(this);
}

void UIBehaviour::UpdateCoinsBar() {
    // Animated, with no delay.
    if (topUiBehaviour != nullptr) topUiBehaviour->UpdateCoinsLabel(true, 0.0f);
}

void UIBehaviour::UpdateGemsBar() {
    if (topUiBehaviour != nullptr) topUiBehaviour->UpdateGemsLabel(true, 0.0f);
}

void UIBehaviour::HideSettingsInstantly() {
    if (topUiBehaviour != nullptr) topUiBehaviour->HideSettings(true);
}

void UIBehaviour::ShowSettingsInstantly() {
    if (topUiBehaviour != nullptr) topUiBehaviour->ShowSettings(true);
}

void UIBehaviour::HideCoinsAndGemsBars() {
    // The argument is doNotHideHorizontal, so false asks for the horizontal bars to be hidden too.
    if (topUiBehaviour != nullptr) topUiBehaviour->HideResourcesBars(false);
}

void UIBehaviour::ApplyFogColor(const Color& color) {
    if (topUiBehaviour != nullptr) topUiBehaviour->ApplyFogColor(color);
}

// The hint goes at the moment of the call, before the wait starts. `show` is kept until the delay
// ends, so it must own whatever it uses besides this object.
void UIBehaviour::AfterResultDelay(std::function<void()> show) {
    // No play hint stays over a result.
    if (CallToActionUIBehaviour* hints = callToActionUIBehaviour.Get()) hints->Hide();
    Tweens::DelayedCall(this, kResultDelay, std::move(show));
}

}  // namespace kestrel
