#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"

namespace kestrel {

void SettingsPopupBehaviour::Open() {
    _open = true;
}

void SettingsPopupBehaviour::Close() {
    _open = false;
}

}  // namespace kestrel
