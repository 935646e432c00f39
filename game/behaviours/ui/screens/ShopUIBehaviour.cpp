/*
 * Opening records the department and mode, titles the screen and hides the HUD's settings; closing
 * undoes the HUD change and shows the lobby.
 */
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/configs/EnumNames.h"

namespace kestrel {

void ShopUIBehaviour::Open(ShopDepartment department, OpeningMode mode) {
    _selectedDepartment = department;
    _openingMode = mode;
    if (Label* title = titleLabel.Get()) title->SetText("Skins shop: " + std::string(EnumName(department)));
    ShowPopup();
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->HideSettings(true);
}

void ShopUIBehaviour::Close() {
    // Closing a shop that is not open must not bring up the settings and the lobby over another
    // screen.
    if (!isOpen()) return;
    HidePopup();
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->ShowSettings(true);
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->Show();
}

}  // namespace kestrel
