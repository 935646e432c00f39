#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/configs/OpeningMode.h"
#include "game/configs/ShopDepartment.h"

namespace kestrel {

class MidUIBehaviour;
class TopUIBehaviour;

// The skins shop. This screen opens over the garage at a department and, when closed, hands
// the lobby back; browsing and unlocking come with the shop itself.
class ShopUIBehaviour final : public PopupScreenBehaviour {
public:
    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;

    void Open(ShopDepartment department, OpeningMode mode);
    void Close();
    bool IsOpened() const { return isOpen(); }
    ShopDepartment selectedDepartment() const { return _selectedDepartment; }
    OpeningMode openingMode() const { return _openingMode; }

protected:
    void OnCloseButtonClicked() override { Close(); }

private:
    ShopDepartment _selectedDepartment = ShopDepartment::Body;
    OpeningMode _openingMode = OpeningMode::FirstSlot;
};

}  // namespace kestrel
