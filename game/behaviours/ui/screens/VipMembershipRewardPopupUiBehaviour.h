#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

class UIBehaviour;

// The VIP daily reward. This popup shows that a reward is due and closes without paying, so
// the date of the last reward stays and the reward is offered again at the next lobby.
class VipMembershipRewardPopupUiBehaviour final : public PopupScreenBehaviour {
public:
    void Open(UIBehaviour* uiBehaviour);
    void Close();

protected:
    void OnCloseButtonClicked() override { Close(); }

private:
    Ref<UIBehaviour> _uiBehaviour;
};

}  // namespace kestrel
