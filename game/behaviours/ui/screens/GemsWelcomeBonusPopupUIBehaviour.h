#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

class Button;
class IAPShopUIBehaviour;
class UIBehaviour;

// The one-time welcome bonus from level 15 on: its only button takes the gems and closes it.
class GemsWelcomeBonusPopupUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr int kBonusGems = 1000;

    Ref<Button> getButton;
    // Flies the gems into the HUD's gem bar.
    Ref<IAPShopUIBehaviour> rewardFlights;

    void Open(UIBehaviour* uiBehaviour);
    void Close();
    void OnGetButtonClicked();

protected:
    void OnCloseButtonClicked() override { OnGetButtonClicked(); }

private:
    Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace kestrel
