#pragma once

namespace kestrel {

class Button;
class GameObject;

// How a button shows that it can be pressed: a disabled one has every image and label on it
// at half strength.
class ButtonLook {
public:
    static constexpr float kDisabledAlpha = 0.5f;

    static void ShowEnabled(Button* button, bool enabled);
    // Every image and label under `root`, inactive ones included, at `alpha`.
    static void SetAlpha(GameObject* root, float alpha);
    // Fades every image and label under `root` to `alpha`, replacing fades still running.
    static void FadeTo(GameObject* root, float alpha, float duration);
};

}  // namespace kestrel
