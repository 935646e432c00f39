#pragma once

namespace kestrel {

class PvPModeRewardedPopupUIBehaviour;
class PvPModeWelcomePopupUIBehaviour;
class Transform;

// The two popups in front of the PvP arena, in the kit's look: the welcome of the first entry
// (a rivals badge, the rules in one line and a green "Enter") and the enter-now offer of the
// cooldown (the time left as on the lobby's button, an orange "Enter now" priced with a ticket
// or a video, and a close button at the panel's top right). Each is a full-screen backdrop
// holding `Panel` with `Title`, `Message` and `CloseButton`, hidden until opened.
class PvpPopupsContent {
public:
    static PvPModeWelcomePopupUIBehaviour* BuildWelcome(Transform* screensCanvas);
    static PvPModeRewardedPopupUIBehaviour* BuildEnterNow(Transform* screensCanvas);
};

}  // namespace kestrel
