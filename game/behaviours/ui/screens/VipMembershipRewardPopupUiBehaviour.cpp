/*
 * Keeps the UI behaviour it was opened with and leaves showing and hiding to the popup base.
 */
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"

#include "game/behaviours/ui/UIBehaviour.h"

namespace kestrel {

void VipMembershipRewardPopupUiBehaviour::Open(UIBehaviour* uiBehaviour) {
    _uiBehaviour = uiBehaviour;
    ShowPopup();
}

void VipMembershipRewardPopupUiBehaviour::Close() {
    HidePopup();
}

}  // namespace kestrel
