/*
 * Sets or fades the opacity of the images and labels under an object, and uses this to show
 * whether a button can be pressed. Null objects and buttons are ignored.
 */
#include "game/behaviours/ui/ButtonLook.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kestrel {
namespace {

template <class G>
void SetAlphaOf(GameObject* root, float alpha) {
    for (G* graphic : root->GetComponentsInChildren<G>(true)) {
        // The colour is read back first so that only its alpha changes and the tint stays.
        Color c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
    }
}

template <class G>
void FadeOf(GameObject* root, float alpha, float duration) {
    for (G* graphic : root->GetComponentsInChildren<G>(true)) {
        // A fade still running would go on writing its own alpha against the new one, so it is
        // ended first.
        Tweens::Kill(graphic);
        Tweens::Fade(graphic, alpha, duration);
    }
}

}  // namespace

void ButtonLook::FadeTo(GameObject* root, float alpha, float duration) {
    if (root == nullptr) return;
    FadeOf<Image>(root, alpha, duration);
    FadeOf<Label>(root, alpha, duration);
}

void ButtonLook::SetAlpha(GameObject* root, float alpha) {
    if (root == nullptr) return;
    SetAlphaOf<Image>(root, alpha);
    SetAlphaOf<Label>(root, alpha);
}

void ButtonLook::ShowEnabled(Button* button, bool enabled) {
    if (button == nullptr) return;
    button->SetInteractable(enabled);
    // The alpha is set outright, not multiplied, so disabling a button twice still leaves it at
    // 0.5.
    SetAlpha(button->gameObject(), enabled ? 1.0f : kDisabledAlpha);
}

}  // namespace kestrel
