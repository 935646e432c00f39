#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

class Label;
class MidUIBehaviour;
class TopUIBehaviour;

// Entering PvP while its cooldown runs. This popup shows the lobby's cooldown and can only be
// declined: closing it reports that the player may not enter. Paying by ticket or video comes
// with the PvP mode.
class PvPModeRewardedPopupUIBehaviour final : public PopupScreenBehaviour {
public:
    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    Ref<Label> pvpModeCooldownTimerLabel;

    void Open(std::function<void(bool)> onEnteredCallback);
    // Hides the popup without an answer (the lobby does this when the cooldown has run out).
    void Close();

protected:
    void Update() override;
    void OnCloseButtonClicked() override;

private:
    void CopyCooldown();

    std::function<void(bool)> _onEnteredCallback;
};

}  // namespace kestrel
