#pragma once

#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

// The settings popup. This screen opens and closes; its switches come with the settings.
class SettingsPopupBehaviour final : public PopupScreenBehaviour {
public:
    void Open();
    void Close();

protected:
    void OnCloseButtonClicked() override;
};

}  // namespace kestrel
