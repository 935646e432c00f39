#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Button;
class GameObject;
class Label;

// A screen that is either shown or hidden, with one close button. The shown object is `panel`,
// or the screen's own object when no panel is set. The close button is wired the first time
// the screen shows and released when the screen is destroyed.
class PopupScreenBehaviour : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<Button> closeButton;
    Ref<Label> titleLabel;
    Ref<Label> messageLabel;

    bool isOpen() const;

protected:
    void ShowPopup();
    // Sets the title and message labels that exist.
    void SetTexts(const std::string& title, const std::string& message);
    void HidePopup();
    // What the close button does; it runs while the screen is open.
    virtual void OnCloseButtonClicked() = 0;
    void OnDestroy() override;

private:
    GameObject* Shown() const;

    std::uint64_t _closeClick = 0;
};

}  // namespace kestrel
