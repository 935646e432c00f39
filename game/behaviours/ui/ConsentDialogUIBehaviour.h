#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Button;
class Canvas;
class GameObject;
class Label;
class LocalConsent;

// Draws the consent flow of the local consent service: while it shows a dialog, a panel over
// the loading screen with the dialog's title, text, links and the Accept and Decline buttons,
// which answer it. The words come from the locale record the ad manager passed to the flow.
// With any other consent service (scripted runs answer at once) the panel stays hidden.
class ConsentDialogUIBehaviour final : public Behaviour {
public:
    // Set by the bootstrap scene builder.
    Ref<GameObject> panel;
    Ref<Label> titleLabel;
    Ref<Label> bodyLabel;
    Ref<Label> linksLabel;
    Ref<Button> acceptButton;
    Ref<Button> declineButton;

    bool isShowing() const;

    void Update() override;

protected:
    void Awake() override;

private:
    static LocalConsent* ShownConsent();
    void Refresh();
    void OnAccept();
    void OnDecline();
};

}  // namespace kestrel
