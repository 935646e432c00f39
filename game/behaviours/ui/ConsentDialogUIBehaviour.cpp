/*
 * Polls the local consent service every frame and mirrors its current view onto the panel's
 * widgets. Both buttons pass their answer to the service and refresh at once, so the panel follows
 * the service's state and keeps none of its own. Label texts are written only when they differ,
 * and the entrance animation starts only on the change from hidden to shown.
 */
#include "game/behaviours/ui/ConsentDialogUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kestrel {

void ConsentDialogUIBehaviour::Awake() {
    DontDestroyOnLoad(gameObject());
    if (acceptButton) acceptButton->onClick.AddListener([this] { OnAccept(); });
    if (declineButton) declineButton->onClick.AddListener([this] { OnDecline(); });
    Refresh();
}

bool ConsentDialogUIBehaviour::isShowing() const { return panel && panel->activeSelf(); }

void ConsentDialogUIBehaviour::Update() { Refresh(); }

LocalConsent* ConsentDialogUIBehaviour::ShownConsent() {
    auto* local = dynamic_cast<LocalConsent*>(&Services::consent());
    return local != nullptr && local->isShowing() ? local : nullptr;
}

void ConsentDialogUIBehaviour::Refresh() {
    LocalConsent* consent = ShownConsent();
    if (consent == nullptr) {
        if (panel && panel->activeSelf()) panel->SetActive(false);
        return;
    }
    const LocalConsent::View& view = consent->view();
    if (titleLabel && titleLabel->text() != view.title) titleLabel->SetText(view.title);
    if (bodyLabel && bodyLabel->text() != view.body) bodyLabel->SetText(view.body);
    if (linksLabel) {
        // Links "A" and "B" become "A  ·  B"; an empty list gives an empty string, which clears
        // old links.
        std::string links;
        for (const std::string& link : view.links) {
            if (!links.empty()) links += "  \u00B7  ";
            links += link;
        }
        if (linksLabel->text() != links) linksLabel->SetText(links);
    }
    if (acceptButton) {
        if (auto* caption = acceptButton->GetComponentInChildren<Label>();
            caption && caption->text() != view.acceptLabel)
            caption->SetText(view.acceptLabel);
    }
    if (declineButton) {
        const std::string decline = view.declineLabel.empty() ? "Decline" : view.declineLabel;
        if (auto* caption = declineButton->GetComponentInChildren<Label>(); caption && caption->text() != decline)
            caption->SetText(decline);
    }
    // By now the texts are in place, so the panel never appears with old words. The check also
    // keeps the per-frame refresh from restarting the animation.
    if (panel && !panel->activeSelf()) {
        panel->SetActive(true);
        EaseIn();
    }
}

void ConsentDialogUIBehaviour::EaseIn() {
    // Real time: the dialog may come up while the game is paused or slowed.
    if (Image* backdrop = dim.Get()) {
        // A fade left from an earlier showing would otherwise compete with the new one.
        Tweens::Kill(backdrop);
        Color c = backdrop->color();
        c.a = 0.0f;
        backdrop->SetColor(c);
        Tweens::Fade(backdrop, kDimAlpha, kShowSeconds).SetUpdate(true);
    }
    for (Transform* t : {box.Get(), boxShadow.Get()}) {
        if (t == nullptr) continue;
        Tweens::Kill(t);
        t->SetLocalScale(Vec3(kShowStartScale));
        Tweens::Scale(t, 1.0f, kShowSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

void ConsentDialogUIBehaviour::OnAccept() {
    // The service is asked again at the click, so a dialog that has closed in the meantime gets no
    // answer.
    if (LocalConsent* consent = ShownConsent()) consent->Accept();
    Refresh();
}

void ConsentDialogUIBehaviour::OnDecline() {
    if (LocalConsent* consent = ShownConsent()) consent->Decline();
    Refresh();
}

}  // namespace kestrel
