#include "game/content/BootstrapScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/behaviours/ui/AdOverlayUIBehaviour.h"
#include "game/behaviours/ui/ConsentDialogUIBehaviour.h"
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

constexpr int kLoadingScreenSortOrder = 1000;
constexpr int kConsentDialogSortOrder = 1100;
const Color kBackground{0.07f, 0.09f, 0.13f, 1.0f};
const Color kBarBackground{0.18f, 0.21f, 0.27f, 1.0f};
const Color kBarFill{0.106f, 0.529f, 0.867f, 1.0f};  // #1B87DD, the name's progress colour

}  // namespace

void BootstrapScene::Build(Scene&) {
    CreateGameManager();
    CreateConsentDialog();
}

GameManager* BootstrapScene::CreateGameManager() {
    Engine::ConstructionScope scope;

    Canvas* screen = UiFactory::CreateCanvas("LoadingScreen", kLoadingScreenSortOrder);
    Transform* root = screen->transform();
    UiFactory::CreateImage("Background", root, kBackground, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    Label* name = UiFactory::CreateLabel("GameName", root, kGameName, 150, Colors::White, Anchors::Center(),
                                         Vec2(0.0f, 180.0f), Vec2(900.0f, 220.0f));
    name->SetBold(true);
    Slider* bar = UiFactory::CreateProgressBar("ProgressBar", root, kBarBackground, kBarFill, Anchors::Center(),
                                               Vec2(0.0f, -120.0f), Vec2(760.0f, 36.0f));

    // A second bootstrap object destroys itself in its first frame; it gets no video overlay,
    // which would outlive it.
    const bool firstGame = GameManager::Instance() == nullptr;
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
    manager->warehouseManager = go->AddComponent<WarehouseManager>();
    // The suit items, their effects and icons, as a layout would have them in place at start.
    SuitContent::Register(*manager->warehouseManager);
    SuitIcons::Register();
    manager->adsManager = go->AddComponent<AdsManager>();
    if (firstGame) manager->adsManager->videoOverlay = AdOverlayUIBehaviour::Create();
    manager->localizationManager = go->AddComponent<LocalizationManager>();
    return manager;
}

void BootstrapScene::CreateConsentDialog() {
    Engine::ConstructionScope scope;
    Canvas* canvas = UiFactory::CreateCanvas("ConsentDialog", kConsentDialogSortOrder);
    Transform* root = canvas->transform();
    RectTransform* panel = UiFactory::CreateStretched("Panel", root);
    UiFactory::CreateImage("Dim", panel->transform(), Color(0.0f, 0.0f, 0.0f, 0.6f), Anchors::Stretch(), Vec2(0.0f),
                           Vec2(0.0f));
    // The kit's panel: a blue header ribbon with the title, the text, the links and two
    // buttons of full tap height (go green to accept, grey to decline).
    const UiFactory::Panel frame = UiFactory::CreatePanel("Box", panel->transform(), Vec2(0.0f), Vec2(920.0f, 1240.0f),
                                                          UiFactory::kNavigate);
    Image* box = frame.box;
    Label* title = frame.title;
    const Color ink{0.12f, 0.12f, 0.14f, 1.0f};
    Label* body = UiFactory::CreateLabel("Body", box->transform(), "", 38, ink, Anchors::Center(), Vec2(0.0f, 90.0f),
                                         Vec2(820.0f, 560.0f));
    body->SetAlignment(TextAlignment::UpperLeft);
    body->SetBestFit(true);
    body->SetBestFitSizes(24, 38);
    Label* links = UiFactory::CreateLabel("Links", box->transform(), "", 34, kBarFill, Anchors::Bottom(),
                                          Vec2(0.0f, 380.0f), Vec2(820.0f, 60.0f));
    Button* accept = UiFactory::CreateButton("AcceptButton", box->transform(), "Accept", UiFactory::kGo,
                                             Anchors::Bottom(), Vec2(0.0f, 250.0f), Vec2(700.0f, 140.0f));
    Button* decline = UiFactory::CreateButton("DeclineButton", box->transform(), "Decline", UiFactory::kDecline,
                                              Anchors::Bottom(), Vec2(0.0f, 90.0f), Vec2(600.0f, 140.0f));
    panel->gameObject()->SetActive(false);

    auto* dialog = canvas->gameObject()->AddComponent<ConsentDialogUIBehaviour>();
    dialog->panel = panel->gameObject();
    dialog->titleLabel = title;
    dialog->bodyLabel = body;
    dialog->linksLabel = links;
    dialog->acceptButton = accept;
    dialog->declineButton = decline;
}

}  // namespace kestrel
