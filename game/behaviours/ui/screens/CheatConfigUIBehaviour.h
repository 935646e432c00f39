#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Button;
class GameObject;
class InputField;
class Label;
class Toggle;

// The developer panel: sets the level, the currencies and the developer switches, then starts
// a new game with them. The inputs are written in order and the first one that is not a whole
// number in its range stops the apply there, with a message naming it: what came before it is
// written, nothing after it, and the game does not restart. An empty input keeps its value
// (its placeholder shows the current one).
class CheatConfigUIBehaviour final : public Behaviour {
public:
    Ref<Label> cheatPanelInfoLabel;
    // The reason the last apply stopped; empty otherwise.
    Ref<Label> cheatPanelMessageLabel;
    Ref<Button> openButton, applyButton, mediationDebuggerButton, closeButton;
    Ref<GameObject> cheatPanel;
    Ref<InputField> levelInput, coinsInput, gemsInput, ticketsInput;
    Ref<Toggle> unlockAllToggle, fastEventsToggle, fasAssemblyToggle;

    // One number input read as a whole number of at least `minimum`: the value, or the
    // message that says why it is not one.
    struct Parsed {
        std::optional<int> value;
        std::string error;
    };
    static Parsed ParseWholeNumber(const std::string& field, const std::string& text, int minimum);

    void Open();
    void Close();
    // True when every input was written and the new game was started.
    bool Apply();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Listen(const Ref<Button>& button, void (CheatConfigUIBehaviour::*handler)());
    void ShowCurrentValues();
    void ShowMessage(const std::string& message);
    void OnMediationDebuggerClicked();

    struct Listener {
        Ref<Button> button;
        std::uint64_t id = 0;
    };
    std::vector<Listener> _listeners;
};

}  // namespace kestrel
