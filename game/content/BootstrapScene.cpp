/*
 * Builds the opening scene in code: one object that carries the managers, the loading screen, and
 * a consent dialog on its own canvas. CreateGameManager makes the loading screen first, then adds
 * the managers and stores each in a field of GameManager, through which they reach one another.
 * CreateConsentDialog builds the dialog's parts, leaves them hidden and hands them to
 * ConsentDialogUIBehaviour. The two functions share no state, and each keeps a ConstructionScope
 * open until it returns.
 */
#include "game/content/BootstrapScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/behaviours/ui/AdOverlayUIBehaviour.h"
#include "game/behaviours/ui/ConsentDialogUIBehaviour.h"
#include "game/content/LoadingScreenContent.h"
#include "game/content/suits/SuitContent.h"
#include "game/content/suits/SuitIcons.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LocalizationManager.h"
#include "game/managers/PlayerDataManager.h"
#include "game/managers/WarehouseManager.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// Above the loading screen's 1000, so that the dialog can be read and tapped while that screen is
// still up.
constexpr int kConsentDialogSortOrder = 1100;
const Color kLink{0.106f, 0.529f, 0.867f, 1.0f};  // #1B87DD
const Color kInk{0.12f, 0.13f, 0.18f, 1.0f};
const Color kCard{0.93f, 0.95f, 0.98f, 1.0f};

}  // namespace

void BootstrapScene::Build(Scene&) {
    CreateGameManager();
    CreateConsentDialog();
}

GameManager* BootstrapScene::CreateGameManager() {
    Engine::ConstructionScope scope;

    const LoadingScreenContent::Built loading = LoadingScreenContent::Build(kGameName);
    Canvas* screen = loading.screen;
    Label* name = loading.name;
    Slider* bar = loading.bar;

    // A second bootstrap object destroys itself in its first frame; it gets no video overlay,
    // which would outlive it.
    const bool firstGame = GameManager::Instance() == nullptr;
    // firstGame is settled before this object exists. Asked after the GameManager is added,
    // Instance could already be the new one, and no overlay would be made.
    GameObject* go = GameObject::Create("GameManager");
    // First, so that the single-instance rule runs before the other managers wake.
    GameManager* manager = go->AddComponent<GameManager>();
    manager->loadingScreen = screen;
    manager->gameNameLabel = name;
    manager->progressBar = bar;
    manager->eventsManager = go->AddComponent<EventsManager>();
    manager->playerDataManager = go->AddComponent<PlayerDataManager>();
    manager->audioManager = go->AddComponent<AudioManager>();
    manager->analyticsManager = go->AddComponent<AnalyticsManager>();
    // Has to be set before the registration below, which dereferences it.
    manager->warehouseManager = go->AddComponent<WarehouseManager>();
    // The suit items, their effects and icons, as a layout would have them in place at start.
    SuitContent::Register(*manager->warehouseManager);
    SuitIcons::Register();
    manager->adsManager = go->AddComponent<AdsManager>();
    // For a second game object the field keeps its default, so code that uses the overlay cannot
    // count on it there.
    if (firstGame) manager->adsManager->videoOverlay = AdOverlayUIBehaviour::Create();
    manager->localizationManager = go->AddComponent<LocalizationManager>();
    return manager;
}

void BootstrapScene::CreateConsentDialog() {
    Engine::ConstructionScope scope;
    Canvas* canvas = UiFactory::CreateCanvas("ConsentDialog", kConsentDialogSortOrder);
    Transform* root = canvas->transform();
    // The visible parts hang under this one panel, so switching it off hides the dialog while the
    // canvas and the behaviour on it stay active.
    RectTransform* panel = UiFactory::CreateStretched("Panel", root);
    Image* dim = UiFactory::CreateImage("Dim", panel->transform(),
                                        Color(0.0f, 0.0f, 0.0f, ConsentDialogUIBehaviour::kDimAlpha),
                                        Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    // The kit's panel: a blue header ribbon with the title, the text on a pale card, the links
    // and two buttons of full tap height (go green to accept, grey to decline).
    const UiFactory::Panel frame = UiFactory::CreatePanel("Box", panel->transform(), Vec2(0.0f), Vec2(940.0f, 1320.0f),
                                                          UiFactory::kNavigate);
    Image* box = frame.box;
    Label* title = frame.title;
    // The card and the text share a centre 130 above the middle of the box. The text is 800 by 620
    // on a card of 860 by 680, which leaves a margin of 30 on each side.
    Image* card = UiFactory::CreateImage("BodyCard", box->transform(), kCard, Anchors::Center(), Vec2(0.0f, 130.0f),
                                         Vec2(860.0f, 680.0f));
    card->SetSprite(UiFactory::kPanelSprite);
    card->SetType(ImageType::Sliced);
    card->SetRaycastTarget(false);
    Label* body = UiFactory::CreateLabel("Body", box->transform(), "", 40, kInk, Anchors::Center(), Vec2(0.0f, 130.0f),
                                         Vec2(800.0f, 620.0f));
    // Long text starts at the top left and may shrink from 40 down to 24 to stay within the card.
    body->SetAlignment(TextAlignment::UpperLeft);
    body->SetBestFit(true);
    body->SetBestFitSizes(24, 40);
    Label* links = UiFactory::CreateLabel("Links", box->transform(), "", 34, kLink, Anchors::Bottom(),
                                          Vec2(0.0f, 400.0f), Vec2(840.0f, 96.0f));
    links->SetBold(true);
    links->SetBestFit(true);
    links->SetBestFitSizes(22, 34);
    Button* accept = UiFactory::CreateButton("AcceptButton", box->transform(), "Accept", UiFactory::kGo,
                                             Anchors::Bottom(), Vec2(0.0f, 265.0f), Vec2(720.0f, 150.0f));
    Button* decline = UiFactory::CreateButton("DeclineButton", box->transform(), "Decline", UiFactory::kDecline,
                                              Anchors::Bottom(), Vec2(0.0f, 100.0f), Vec2(560.0f, 140.0f));
    // Hidden from the start, so nothing shows or blocks taps until the panel is switched on.
    panel->gameObject()->SetActive(false);

    // The behaviour sits on the canvas and not on the panel, which is inactive at this point.
    auto* dialog = canvas->gameObject()->AddComponent<ConsentDialogUIBehaviour>();
    dialog->panel = panel->gameObject();
    dialog->titleLabel = title;
    dialog->bodyLabel = body;
    dialog->linksLabel = links;
    dialog->acceptButton = accept;
    dialog->declineButton = decline;
    dialog->dim = dim;
    dialog->box = box->transform();
    // The shadow is a separate object, looked up by name among the panel's children. If there is
    // none, the field keeps its default.
    if (Transform* shadow = panel->transform()->Find("BoxShadow")) dialog->boxShadow = shadow;
}

}  // namespace kestrel
