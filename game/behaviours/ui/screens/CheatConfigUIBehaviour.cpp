/*
 * Backs a panel that overwrites the stored level, currencies and switches and then starts a new
 * game with them. Start hooks up the buttons and records each listener so that OnDestroy can take
 * it off again. Open fills the widgets from the player data; Apply reads them back, stopping at
 * the first number ParseWholeNumber refuses and showing its message. The player data is looked up
 * on each use, and widgets that are not set are skipped.
 */
#include "game/behaviours/ui/screens/CheatConfigUIBehaviour.h"

#include <charconv>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

// Strips spaces and tabs only. A text of nothing else comes back empty, which Apply takes as "keep
// the value".
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Apply passes the stored value as `otherwise`, so a switch with no toggle on the panel is written
// back unchanged.
bool IsOn(const Ref<Toggle>& toggle, bool otherwise) {
    const Toggle* t = toggle.Get();
    return t != nullptr ? t->isOn() : otherwise;
}

// The current value goes into the placeholder and the text is emptied, so an untouched input still
// reads as empty in Apply.
void ShowPlaceholder(const Ref<InputField>& input, int value) {
    InputField* field = input.Get();
    if (field == nullptr) return;
    field->SetTextWithoutNotify("");
    if (Graphic* placeholder = field->placeholder()) {
        if (auto* label = dynamic_cast<Label*>(placeholder)) label->SetText(std::to_string(value));
    }
}

}  // namespace

// Checks the form first, then the upper limit, then the minimum, so each failure gets its own
// message. With a minimum of 0, " 12 " gives 12 and "+5" gives 5, while "1.5" is not a whole
// number, "2147483648" is too large and "-3" is below 0.
CheatConfigUIBehaviour::Parsed CheatConfigUIBehaviour::ParseWholeNumber(const std::string& field,
                                                                        const std::string& text, int minimum) {
    const std::string t = Trimmed(text);
    // One leading sign is allowed. A sign alone or a second sign fails the next check, which wants
    // at least one digit and nothing but digits after it.
    const std::size_t digitsFrom = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    const bool digits = t.size() > digitsFrom && t.find_first_not_of("0123456789", digitsFrom) == std::string::npos;
    if (!digits) return {std::nullopt, fmt::format("{}: '{}' is not a whole number", field, text)};
    long long wide = 0;
    // std::from_chars takes a minus but not a plus, so the plus is stepped over. The digits check
    // has already ruled out an empty text, so t[0] exists.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), wide);
    if (ec != std::errc() || end != t.data() + t.size() || wide > std::numeric_limits<int>::max()) {
        return {std::nullopt,
                fmt::format("{}: {} is too large (at most {})", field, t, std::numeric_limits<int>::max())};
    }
    if (wide < minimum) return {std::nullopt, fmt::format("{}: {} is below {}", field, t, minimum)};
    // The value is now between `minimum` and the largest int, so the cast loses nothing.
    return {static_cast<int>(wide), {}};
}

void CheatConfigUIBehaviour::Start() {
    Listen(openButton, &CheatConfigUIBehaviour::Open);
    Listen(closeButton, &CheatConfigUIBehaviour::Close);
    Listen(mediationDebuggerButton, &CheatConfigUIBehaviour::OnMediationDebuggerClicked);
    // Apply returns a bool and so does not fit Listen's handler type; it is hooked up and recorded
    // by hand.
    if (Button* apply = applyButton.Get()) {
        _listeners.push_back({applyButton, apply->onClick.AddListener([this] { Apply(); })});
    }
    if (Label* info = cheatPanelInfoLabel.Get()) info->SetText("v" + Services::device().appVersion() + " cheat");
    ShowMessage("");
}

void CheatConfigUIBehaviour::OnDestroy() {
    // The listeners capture `this`, so they must go with it. A button may already be gone, hence
    // the fresh lookup.
    for (Listener& l : _listeners) {
        if (Button* button = l.button.Get()) button->onClick.RemoveListener(l.id);
    }
    _listeners.clear();
}

void CheatConfigUIBehaviour::Listen(const Ref<Button>& button, void (CheatConfigUIBehaviour::*handler)()) {
    Button* b = button.Get();
    if (b == nullptr) return;
    _listeners.push_back({button, b->onClick.AddListener([this, handler] { (this->*handler)(); })});
}

// The open button stays locked until Close. Apply is enabled again here because a successful apply
// leaves it disabled.
void CheatConfigUIBehaviour::Open() {
    if (Button* open = openButton.Get()) open->SetInteractable(false);
    ShowCurrentValues();
    ShowMessage("");
    if (Button* apply = applyButton.Get()) apply->SetInteractable(true);
    if (GameObject* panel = cheatPanel.Get()) panel->SetActive(true);
}

void CheatConfigUIBehaviour::Close() {
    if (GameObject* panel = cheatPanel.Get()) panel->SetActive(false);
    if (Button* open = openButton.Get()) open->SetInteractable(true);
}

void CheatConfigUIBehaviour::ShowCurrentValues() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    ShowPlaceholder(levelInput, profile->CurrentLevel());
    ShowPlaceholder(coinsInput, profile->TotalCoins());
    ShowPlaceholder(gemsInput, profile->TotalGems());
    ShowPlaceholder(ticketsInput, profile->TotalTickets());
    if (Toggle* t = unlockAllToggle.Get()) t->SetIsOnWithoutNotify(profile->UnlockAllItems());
    if (Toggle* t = fastEventsToggle.Get()) t->SetIsOnWithoutNotify(profile->FastEventsCheatEnabled());
    if (Toggle* t = fasAssemblyToggle.Get()) t->SetIsOnWithoutNotify(profile->FastAssemblyCheatEnabled());
}

void CheatConfigUIBehaviour::ShowMessage(const std::string& message) {
    if (Label* label = cheatPanelMessageLabel.Get()) {
        label->SetText(message);
        label->gameObject()->SetActive(!message.empty());
    }
}

bool CheatConfigUIBehaviour::Apply() {
    Button* apply = applyButton.Get();
    if (apply != nullptr) apply->SetInteractable(false);
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return false;
    struct NumberInput {
        const char* name;
        Ref<InputField> input;
        int minimum;
        std::function<void(int)> write;
    };
    // The order here is the order of writing. The lambdas hold a plain pointer to the player data,
    // which is enough because they live only for this call.
    const NumberInput inputs[] = {
        {"Level", levelInput, 1, [profile](int v) { profile->SetCurrentLevel(v); }},
        {"Coins", coinsInput, 0, [profile](int v) { profile->SetTotalCoins(v); }},
        {"Gems", gemsInput, 0, [profile](int v) { profile->SetTotalGems(v); }},
        {"Tickets", ticketsInput, 0, [profile](int v) { profile->SetTotalTickets(v); }},
    };
    for (const NumberInput& n : inputs) {
        const InputField* field = n.input.Get();
        if (field == nullptr || Trimmed(field->text()).empty()) continue;
        const Parsed parsed = ParseWholeNumber(n.name, field->text(), n.minimum);
        if (!parsed.value) {
            // The values before this one stay written; the developer mends it and applies again.
            ShowMessage(parsed.error);
            if (apply != nullptr) apply->SetInteractable(true);
            return false;
        }
        n.write(*parsed.value);
    }
    profile->SetUnlockAllItems(IsOn(unlockAllToggle, profile->UnlockAllItems()));
    profile->SetFastEventsCheatEnabled(IsOn(fastEventsToggle, profile->FastEventsCheatEnabled()));
    profile->SetFastAssemblyCheatEnabled(IsOn(fasAssemblyToggle, profile->FastAssemblyCheatEnabled()));
    // Running tweens are stopped first, so none carries over into the new game.
    Tweens::KillAll();
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::ButtonClick);
    GameManager::StartNewGame();
    return true;
}

void CheatConfigUIBehaviour::OnMediationDebuggerClicked() { Services::adMediation().ShowMediationDebugger(); }

}  // namespace kestrel
