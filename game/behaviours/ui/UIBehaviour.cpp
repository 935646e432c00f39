#include "game/behaviours/ui/UIBehaviour.h"

#include "engine/tween/Tweens.h"
#include "game/behaviours/ui/TopUIBehaviour.h"

namespace kestrel {

void UIBehaviour::ProcessLevelStarted() {
    Request("LevelStarted");
}

void UIBehaviour::ProcessLevelFailedClassic() {
    AfterResultDelay("LevelFailedClassic");
}

void UIBehaviour::ProcessLevelFailedPvp() {
    AfterResultDelay("LevelFailedPvp");
}

void UIBehaviour::ProcessLevelFailedEventsMode() {
    AfterResultDelay("LevelFailedEventsMode");
}

void UIBehaviour::ProcessLevelCompletedClassic(int, float, const std::vector<std::string>&) {
    AfterResultDelay("LevelCompletedClassic");
}

void UIBehaviour::ProcessLevelCompletedPvp(int, const std::string&, const CountryConfigs&,
                                           const std::string&) {
    AfterResultDelay("LevelCompletedPvp");
}

void UIBehaviour::ProcessLevelCompletedDontDieEventMode(PrizeType, int, const std::string&) {
    AfterResultDelay("LevelCompletedDontDieEventMode");
}

void UIBehaviour::ProcessLevelCompletedSurvivalEventMode(int, int, int) {
    AfterResultDelay("LevelCompletedSurvivalEventMode");
}

void UIBehaviour::ShowStoreCallToAction() {
    Request("StoreCallToAction");
}

void UIBehaviour::HideCallToActionStore() {
    Request("HideCallToActionStore");
}

void UIBehaviour::ShowRateUsPopup() {
    Request("RateUsPopup");
}

void UIBehaviour::ShowVipProposalOrRewardIfNeeded() {}

void UIBehaviour::ShowBonusGemsRewardIfNeeded() {}

void UIBehaviour::UpdateCoinsBar() {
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
    if (topUiBehaviour != nullptr) topUiBehaviour->HideResourcesBars(false);
}

void UIBehaviour::ApplyFogColor(const Color& color) {
    if (topUiBehaviour != nullptr) topUiBehaviour->ApplyFogColor(color);
}

void UIBehaviour::AfterResultDelay(std::string what) {
    Tweens::DelayedCall(this, kResultDelay, [this, what = std::move(what)] { Request(what); });
}

}  // namespace kestrel
