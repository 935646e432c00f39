#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The settings popup. This minimal screen opens and closes; its switches come with settings.
class SettingsPopupBehaviour final : public Behaviour {
public:
    void Open();
    void Close();
    bool isOpen() const { return _open; }

private:
    bool _open = false;
};

}  // namespace kestrel
