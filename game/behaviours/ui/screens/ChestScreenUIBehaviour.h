#pragma once

#include <functional>

#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

// The chest round after a won level with three keys. This screen holds the round's place: it
// takes the keys, shows itself and hands back to the result screen when it is closed.
class ChestScreenUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr int kKeysPerRound = 3;

    void Open(std::function<void()> onClosedCallback);
    void Close(bool instantly);
    int NumberOfOpenedChests() const { return _numberOfOpenedChests; }

protected:
    void OnCloseButtonClicked() override { Close(true); }

private:
    std::function<void()> _onClosedCallback;
    int _numberOfOpenedChests = 0;
};

}  // namespace kestrel
