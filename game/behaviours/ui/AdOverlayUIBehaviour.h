#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Button;
class GameObject;
class Label;
class SimulatedAdNetwork;

// Draws the simulated ad network's video: while a video shows, a full-screen dark panel with
// "Video", the seconds until the reward, a close button (closing early earns nothing) and a
// click-through button. With any other ad service the panel stays hidden.
class AdOverlayUIBehaviour final : public Behaviour {
public:
    static constexpr const char* kObjectName = "VideoOverlay";
    // Above the loading screen and the consent dialog.
    static constexpr int kSortOrder = 1200;

    Ref<GameObject> panel;
    Ref<Label> titleLabel;
    Ref<Label> countdownLabel;
    Ref<Button> closeButton;
    Ref<Button> clickThroughButton;

    // The overlay's canvas with its panel, kept across scene loads.
    static AdOverlayUIBehaviour* Create();

    bool isShowing() const;
    void Update() override;

protected:
    void Awake() override;
    void Start() override;

private:
    static SimulatedAdNetwork* ShowingNetwork();
    void Refresh();
    void OnClose();
    void OnClickThrough();
};

}  // namespace kestrel
