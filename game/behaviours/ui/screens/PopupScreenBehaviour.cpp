/*
 * Shows and hides one object for a derived screen and passes its close button's click on to
 * OnCloseButtonClicked.
 */
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace kestrel {

bool PopupScreenBehaviour::isOpen() const {
    const GameObject* shown = Shown();
    return shown != nullptr && shown->activeSelf();
}

GameObject* PopupScreenBehaviour::Shown() const { return panel != nullptr ? panel.Get() : gameObject(); }

void PopupScreenBehaviour::ShowPopup() {
    // _closeClick is 0 while nothing is wired, so showing the popup again does not add a second
    // listener.
    if (_closeClick == 0 && closeButton != nullptr) {
        _closeClick = closeButton->onClick.AddListener([this] {
            // A click that arrives while the popup is hidden is dropped instead of reaching the
            // derived screen.
            if (isOpen()) OnCloseButtonClicked();
        });
    }
    if (GameObject* shown = Shown()) shown->SetActive(true);
}

void PopupScreenBehaviour::SetTexts(const std::string& title, const std::string& message) {
    if (Label* label = titleLabel.Get()) label->SetText(title);
    if (Label* label = messageLabel.Get()) label->SetText(message);
}

void PopupScreenBehaviour::HidePopup() {
    if (GameObject* shown = Shown()) shown->SetActive(false);
}

void PopupScreenBehaviour::OnDestroy() {
    if (_closeClick != 0 && closeButton != nullptr) closeButton->onClick.RemoveListener(_closeClick);
    _closeClick = 0;
}

}  // namespace kestrel
