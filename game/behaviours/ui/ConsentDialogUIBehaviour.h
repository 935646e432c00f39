#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class LocalConsent;
class Transform;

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
    // Eased in when the dialog comes up: the backdrop fades in, the panel and its shadow grow.
    Ref<Image> dim;
    Ref<Transform> box;
    Ref<Transform> boxShadow;
    static constexpr float kDimAlpha = 0.6f;
    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kShowStartScale = 0.85f;

    bool isShowing() const;

    void Update() override;

protected:
    void Awake() override;

private:
    static LocalConsent* ShownConsent();
    void Refresh();
    void OnAccept();
    void OnDecline();
    void EaseIn();
};

}  // namespace kestrel
