/*
 * Shows the gem bonus popup and pays the bonus at most once per profile. Open keeps the UI router
 * for the later gem bar update; OnGetButtonClicked pays, starts the icon flight and closes. The
 * header sends the close button to the same method, so dismissing the popup also takes the gems.
 */
#include "game/behaviours/ui/screens/GemsWelcomeBonusPopupUIBehaviour.h"

#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

void GemsWelcomeBonusPopupUIBehaviour::Open(UIBehaviour* uiBehaviour) {
    _uiBehaviour = uiBehaviour;
    ShowPopup();
}

void GemsWelcomeBonusPopupUIBehaviour::Close() { HidePopup(); }

void GemsWelcomeBonusPopupUIBehaviour::OnGetButtonClicked() {
    GameContext* game = GameContext::Find();
    PlayerDataManager* profile = GameContext::FindPlayerData();
    // Taken once: a second press (or a press after it was taken elsewhere) pays nothing.
    if (profile != nullptr && !profile->GemsWelcomeBonusReceived()) {
        // This flag is what the check above reads, so it has to be set along with the payment.
        profile->SetGemsWelcomeBonusReceived(true);
        profile->SetTotalGems(SaturatingAdd(profile->TotalGems(), kBonusGems));
        if (AudioManager* audio = game->FindAudio()) audio->Play(AudioId::UpgradeSuccess);
        Haptics::Current().Medium();
        if (UIBehaviour* router = _uiBehaviour.Get()) router->UpdateGemsBar();
        if (IAPShopUIBehaviour* flights = rewardFlights.Get()) {
            const Button* button = getButton.Get();
            // Without a get button the icons start from the popup's own position.
            flights->PlayRewardAnimation(ShopSection::Gems,
                                         button != nullptr ? button->transform()->position() : transform()->position());
        }
    }
    // Closing is outside the check, so the popup goes away even when nothing was paid.
    Close();
}

}  // namespace kestrel
