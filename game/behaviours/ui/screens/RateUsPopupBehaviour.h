#pragma once

#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

// The rating popup, offered once early in the game. This screen can only be closed, which
// reports no stars; the stars come with the popup itself.
class RateUsPopupBehaviour final : public PopupScreenBehaviour {
public:
    void Open();
    void Close();

protected:
    void OnCloseButtonClicked() override;
};

}  // namespace kestrel
