/*
 * Builds a full-screen video overlay and keeps it in step with the simulated ad network. Create
 * makes the canvas and hands its parts to the component, Awake connects the buttons, and Refresh
 * polls the network on each update to show or hide the panel and write the countdown. The network
 * holds the state: the buttons only pass presses on to it, and the panel follows.
 */
#include "game/behaviours/ui/AdOverlayUIBehaviour.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

AdOverlayUIBehaviour* AdOverlayUIBehaviour::Create() {
    Engine::ConstructionScope scope;
    Canvas* canvas = UiFactory::CreateCanvas(kObjectName, kSortOrder);
    Transform* root = canvas->transform();
    // The dark panel takes every touch, so nothing behind the video reacts.
    Image* back = UiFactory::CreateImage("Panel", root, Color(0.02f, 0.02f, 0.03f, 0.96f), Anchors::Stretch(),
                                         Vec2(0.0f), Vec2(0.0f));
    Transform* panel = back->transform();
    Label* title = UiFactory::CreateLabel("Title", panel, "Video", 140, Colors::White, Anchors::Center(),
                                          Vec2(0.0f, 160.0f), Vec2(900.0f, 200.0f));
    title->SetBold(true);
    Label* countdown = UiFactory::CreateLabel("Countdown", panel, "", 64, Color(0.8f, 0.82f, 0.86f, 1.0f),
                                              Anchors::Center(), Vec2(0.0f, -20.0f), Vec2(900.0f, 100.0f));
    Button* close = UiFactory::CreateButton("CloseButton", panel, "X", Color(0.25f, 0.26f, 0.3f, 1.0f),
                                            Anchors::TopRight(), Vec2(-110.0f, -110.0f), Vec2(120.0f, 120.0f));
    Button* clickThrough = UiFactory::CreateButton("ClickThroughButton", panel, "Learn more",
                                                   Color(0.106f, 0.529f, 0.867f, 1.0f), Anchors::Bottom(),
                                                   Vec2(0.0f, 240.0f), Vec2(700.0f, 130.0f));
    // Only the panel is switched off. The component goes on the canvas object, whose updates must
    // keep running to bring the panel back.
    back->gameObject()->SetActive(false);

    auto* overlay = canvas->gameObject()->AddComponent<AdOverlayUIBehaviour>();
    // Awake connects only buttons that are already set, so these fields have to be filled before
    // it runs, or presses would do nothing.
    overlay->panel = back->gameObject();
    overlay->titleLabel = title;
    overlay->countdownLabel = countdown;
    overlay->closeButton = close;
    overlay->clickThroughButton = clickThrough;
    return overlay;
}

void AdOverlayUIBehaviour::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { OnClose(); });
    if (clickThroughButton) clickThroughButton->onClick.AddListener([this] { OnClickThrough(); });
    Refresh();
}

void AdOverlayUIBehaviour::Start() {
    // In the first frame, as when the ad manager made the overlay: the surviving objects keep
    // their order (the consent dialog, then the overlay).
    DontDestroyOnLoad(gameObject());
}

bool AdOverlayUIBehaviour::isShowing() const { return panel && panel->activeSelf(); }

void AdOverlayUIBehaviour::Update() { Refresh(); }

SimulatedAdNetwork* AdOverlayUIBehaviour::ShowingNetwork() {
    // The cast gives null for any other ad service. Callers get the same null when no video is
    // showing, so one test covers both cases.
    auto* network = dynamic_cast<SimulatedAdNetwork*>(&Services::adMediation());
    return network != nullptr && network->overlay().showing ? network : nullptr;
}

void AdOverlayUIBehaviour::Refresh() {
    SimulatedAdNetwork* network = ShowingNetwork();
    if (network == nullptr) {
        if (panel && panel->activeSelf()) panel->SetActive(false);
        return;
    }
    const SimulatedAdNetwork::Overlay& video = network->overlay();
    if (countdownLabel) {
        // Rounding up keeps the countdown from reaching 0 early: 4.2 seconds left reads 5, and 0.3
        // still reads 1.
        const std::string text = video.rewardEarned
                                     ? std::string("Reward earned")
                                     : fmt::format("Reward in {} s", static_cast<int>(std::ceil(video.secondsLeft)));
        // Refresh runs on every update but the text changes about once a second, so the label is
        // written only when it differs.
        if (countdownLabel->text() != text) countdownLabel->SetText(text);
    }
    // The panel appears after the text is set, so it does not open with the countdown of an
    // earlier video.
    if (panel && !panel->activeSelf()) panel->SetActive(true);
}

void AdOverlayUIBehaviour::OnClose() {
    if (SimulatedAdNetwork* network = ShowingNetwork()) network->Close();
    // Refreshing here lets the panel react to the closed video at once instead of at the next
    // update.
    Refresh();
}

void AdOverlayUIBehaviour::OnClickThrough() {
    if (SimulatedAdNetwork* network = ShowingNetwork()) network->ClickThrough();
}

}  // namespace kestrel
