/*
 * Fills one selectable reward card and reports its type when its button is pressed. Initialize
 * looks the type up in the configs, sets the icon, title and extra labels to match, and stores the
 * callback; a click then passes the stored type to that callback. Both Awake and Initialize try to
 * wire the button, so the card works whichever comes first.
 */
#include "game/behaviours/ui/screens/RewardScreenOptionUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/modes/events/SurvivalRewardChoice.h"
#include "game/configs/EnumNames.h"

namespace kestrel {

void RewardScreenOptionUIBehaviour::Awake() { Wire(); }

// Once, as soon as the card knows its button.
void RewardScreenOptionUIBehaviour::Wire() {
    Button* b = button.Get();
    if (b == nullptr || _wired) return;
    _wired = true;
    _clickToken = b->onClick.AddListener([this] { OnClicked(); });
}

void RewardScreenOptionUIBehaviour::OnDestroy() {
    if (Button* b = button.Get(); b != nullptr && _wired) b->onClick.RemoveListener(_clickToken);
    _wired = false;
}

void RewardScreenOptionUIBehaviour::Initialize(SurvivalRewardType rewardType, Selected onSelectedCallback) {
    Wire();
    _onSelectedCallback = std::move(onSelectedCallback);
    const SurvivalRewardConfig* config = survivalRewardConfigs != nullptr
                                             ? SurvivalRewardChoice::ConfigFor(*survivalRewardConfigs, rewardType)
                                             : nullptr;
    // The type of the config found wins, so the click reports the same reward that the icon and
    // title show. Without a config the requested type stands, the title falls back to its enum
    // name and the icon stays as it was.
    _rewardType = config != nullptr ? config->type : rewardType;
    if (Image* icon = imageSlot.Get(); icon != nullptr && config != nullptr) icon->SetSprite(config->icon);
    if (Label* title = titleLabel.Get())
        title->SetText(config != nullptr ? config->title : std::string(EnumName(rewardType)));
    if (Label* gems = extraGemsLabel.Get()) gems->gameObject()->SetActive(_rewardType == SurvivalRewardType::ExtraGems);
    if (Label* coins = extraCoinsLabel.Get())
        coins->gameObject()->SetActive(_rewardType == SurvivalRewardType::ExtraCoins);
}

bool RewardScreenOptionUIBehaviour::IsInteractable() const {
    const Button* b = button.Get();
    return b != nullptr && b->IsInteractable();
}

void RewardScreenOptionUIBehaviour::SetInteractable(bool value) {
    if (Button* b = button.Get()) b->SetInteractable(value);
}

void RewardScreenOptionUIBehaviour::OnClicked() {
    if (_onSelectedCallback) _onSelectedCallback(_rewardType);
}

}  // namespace kestrel
