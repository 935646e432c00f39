/*
 * Builds the main scene in code and connects its parts. BuildContent creates the camera, the level
 * controller with the start line, the configs, the scenery, the user interface, the character and
 * the garage, in an order where later steps use what earlier ones returned. WireScreens then fills
 * in the references between screens, which point at each other in circles and so can be set only
 * once they all exist. GameBehaviour on the level controller ends up holding the main pieces, and
 * BuildContent returns it.
 */
#include "game/content/MainScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UI.h"
#include "game/behaviours/CameraBehaviour.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/PerformanceOptimizerBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/garage/GarageBehaviour.h"
#include "game/behaviours/game/level/StartBorderBehaviour.h"
#include "game/behaviours/game/level/StartLineBehaviour.h"
#include "game/behaviours/game/scenery/BackgroundBehaviour.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"
#include "game/behaviours/ui/screens/GemsWelcomeBonusPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeWelcomePopupUIBehaviour.h"
#include "game/behaviours/ui/screens/RateUsPopupBehaviour.h"
#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"
#include "game/behaviours/ui/shop/IAPShopRewardButtonBehaviour.h"
#include "game/behaviours/ui/store/ShopBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/configs/ConfigLoader.h"
#include "game/content/character/CharacterContent.h"
#include "game/content/garage/GarageContent.h"
#include "game/content/hud/EventsRunHudContent.h"
#include "game/content/hud/HudContent.h"
#include "game/content/levels/EventsArenaContent.h"
#include "game/content/pvp/PvpArenaContent.h"
#include "game/content/scenery/SceneryContent.h"
#include "game/content/screens/GameEndContent.h"
#include "game/content/screens/LobbyContent.h"
#include "game/content/screens/PopupScreensContent.h"
#include "game/content/screens/SettingsScreensContent.h"
#include "game/content/screens/ShopScreensContent.h"
#include "game/utils/DeveloperMode.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// Sort orders of the main scene's canvases (the loading screen is 1000).
constexpr int kTopUiOrder = 10;
// The gaps leave room for more canvases in between. The frame rate label and the cheat panel stand
// above the game's own screens but below the loading screen.
constexpr int kLobbyOrder = 20;
constexpr int kScreensOrder = 30;
constexpr int kMissionsOrder = 40;
constexpr int kFpsOrder = 900;
constexpr int kCheatPanelOrder = 950;

// The garage stands at the world origin with the character at (0, 0.25, -1), facing the lobby
// camera across the table. The walk-out takes the character 13 m forward and 0.25 m down, so
// the start line (and the level, which starts there) is at z 12; the camera then settles at
// (0, 10.5, 2.2), looking down the track.
const Vec3 kCharacterInGarage{0.0f, 0.25f, -1.0f};
const Vec3 kStartLine{0.0f, 0.0f, 12.0f};
// With the pitch of 22 degrees the view drops about 0.4 m for each metre ahead. The character is 6
// m away, so the middle of the view passes it at about 3.6 - 2.4 = 1.2 m, near the middle of the
// figure.
const Vec3 kLobbyCamera{0.0f, 3.6f, -7.0f};
constexpr float kLobbyCameraPitch = 22.0f;

template <class T>
T LoadOrDefault(ConfigResult<T> loaded) {
    // A config that cannot be loaded costs one log line and not the scene: the caller gets an
    // empty T, so code that uses these configs has to cope with empty ones. T needs a default
    // constructor.
    if (loaded) return std::move(loaded).value();
    Log::Error("{}; the main scene goes on without it", loaded.error());
    return T{};
}

void BuildCameraAndLight() {
    GameObject* camera = GameObject::Create("Main Camera");
    // The tag is set by hand, since a camera made in code has no other mark that tells it apart as
    // the main one.
    camera->tag = "MainCamera";
    camera->transform()->SetPosition(kLobbyCamera);
    camera->transform()->SetEulerAngles(Vec3(kLobbyCameraPitch, 0.0f, 0.0f));
    Camera* cam = camera->AddComponent<Camera>();
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(400.0f);
    camera->AddComponent<CameraBehaviour>();

    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    light->AddComponent<Light>()->SetShadows(true);
}

// The returned object is the container that GameBehaviour keeps. The stripe is a child, so
// whatever is done to the container's place or active state also applies to it.
GameObject* BuildStartLine(Transform* parent) {
    GameObject* line = GameObject::Create("StartLine", parent);
    line->AddComponent<StartLineBehaviour>();
    GameObject* stripe = GameObject::Create("Stripe", line->transform());
    // Raised by half its thickness of 0.01, so the stripe rests on the ground with its top at 0.01
    // and does not flicker against the surface.
    stripe->transform()->SetLocalPosition(Vec3(0.0f, 0.005f, 0.0f));
    stripe->AddComponent<MeshRenderer>(Mesh::Box(Vec3(8.0f, 0.01f, 0.5f)),
                                       Material::Create("StartLine", Colors::White));
    return line;
}

void BuildStartBorder(Transform* parent) {
    // Behind the start line: once the character stands at the line it cannot run back.
    GameObject* border = GameObject::Create("StartBorder", parent);
    // One metre behind the line, and raised by half its height of 2 so that it stands on the
    // ground. With the line at z 12 this is z 11 in the world.
    border->transform()->SetLocalPosition(Vec3(0.0f, 1.0f, -1.0f));
    border->AddComponent<StartBorderBehaviour>();
    // Larger than the pane that is seen: 10 wide against 8, so the character cannot slip round the
    // edge, and 0.4 deep against 0.1, which makes it harder to pass through in one fast step.
    border->AddComponent<BoxCollider>()->SetSize(Vec3(10.0f, 2.0f, 0.4f));
    auto glass = Material::Create("StartBorder", Color(0.55f, 0.85f, 1.0f, 0.35f));
    glass->SetTransparent(true);
    border->AddComponent<MeshRenderer>(Mesh::Box(Vec3(8.0f, 2.0f, 0.1f)), glass);
}

// Creates the canvas for the full screens, with the router on the same object. The popups go back
// to the caller through `screens`, because WireScreens needs them later, while the normal end
// screen is set on the router here.
UIBehaviour* BuildScreens(TopUIBehaviour* top, PopupScreensContent::Screens& screens) {
    Canvas* canvas = UiFactory::CreateCanvas("Screens", kScreensOrder);
    auto* router = canvas->gameObject()->AddComponent<UIBehaviour>();
    router->topUiBehaviour = top;
    screens = PopupScreensContent::Build(canvas->transform());
    router->gameEndUIBehaviour = GameEndContent::Build(canvas->transform(), top);
    return router;
}

// Every screen reference of the router, the lobby, the HUD and the screens themselves.
void WireScreens(UIBehaviour* router, MidUIBehaviour* lobby, TopUIBehaviour* top, MissionsPopupBehaviour* missions,
                 const PopupScreensContent::Screens& s, StoreBehaviour* store) {
    router->midUIBehaviour = lobby;
    router->chestScreenUIBehaviour = s.chests;
    router->callToActionUIBehaviour = s.callToAction;
    router->gameEndUIPvpBehaviour = s.gameEndPvp;
    router->gameEndEventsUIBehaviour = s.gameEndEvents;
    router->gameEndSurvivalEventUIBehaviour = s.gameEndSurvival;
    router->rateUsPopupBehaviour = s.rateUs;
    router->vipMembershipRewardPopupUiBehaviour = s.vipReward;
    router->gemsWelcomeBonusPopupUIBehaviour = s.welcomeBonus;

    // `store` may be null, when no garage was built. Passing it on is fine, but nothing in this
    // function may dereference it outside the check at the end.
    lobby->storeBehaviour = store;
    lobby->shopUIBehaviour = s.skinsShop;
    lobby->callToActionUIBehaviour = s.callToAction;
    lobby->missionsPopupBehaviour = missions;
    lobby->pvpModeWelcomePopupUIBehaviour = s.pvpWelcome;
    lobby->pvpModeRewardedPopupUIBehaviour = s.pvpRewarded;
    lobby->iapShopUIBehaviour = s.iapShop;
    lobby->eventsPopupBehaviour = s.eventsPopup;

    top->iapShopUIBehaviour = s.iapShop;
    top->settingsPopup = s.settings;

    missions->midUIBehaviour = lobby;
    s.chests->topUIBehaviour = top;
    s.vipReward->storeBehaviour = store;
    s.skinsShop->topUIBehaviour = top;
    s.skinsShop->midUIBehaviour = lobby;
    s.skinsShop->missionsPopupBehaviour = missions;
    s.skinsShop->storeBehaviour = store;
    // Creates objects as well as wiring them, so WireScreens should run only once per scene.
    s.skinsShop->shopBehaviour = ShopScreensContent::BuildPreviewStand();
    // Found by name, so the sign must already be in the scene by the time WireScreens runs.
    s.skinsShop->levelSign = GameObject::Find("LevelSign");
    s.iapShop->storeBehaviour = store;
    // The offers are separate behaviours inside the shop, and each needs its own reference to the
    // top bar.
    for (const Ref<IAPShopRewardButtonBehaviour>& offer : s.iapShop->iapShopRewardButtons) offer->topUIBehaviour = top;
    // The welcome bonus has no reward flights of its own and borrows those of the shop.
    s.welcomeBonus->rewardFlights = s.iapShop;
    s.iapShop->topUIBehaviour = top;
    s.iapShop->midUIBehaviour = lobby;
    s.iapShop->shopUIBehaviour = s.skinsShop;
    s.iapShop->eventsPopupBehaviour = s.eventsPopup;
    s.eventsPopup->uiBehaviour = router;
    s.eventsPopup->midUIBehaviour = lobby;
    s.eventsPopup->topUIBehaviour = top;
    s.eventsPopup->eventsLobbyUIBehaviour = s.eventsLobby;
    s.eventsLobby->topUIBehaviour = top;
    s.iapShop->eventsLobbyUIBehaviour = s.eventsLobby;
    s.pvpRewarded->topUIBehaviour = top;
    s.gameEndPvp->topUIBehaviour = top;
    s.gameEndEvents->topUIBehaviour = top;
    s.gameEndSurvival->topUIBehaviour = top;
    s.pvpRewarded->midUIBehaviour = lobby;
    if (store != nullptr) {
        // The call to action points at the first slot of the first step. With no slots, or an
        // empty first entry, its target is left unset.
        if (!store->step1Slots.empty() && store->step1Slots.front() != nullptr)
            s.callToAction->firstItemSlot = store->step1Slots.front()->transform();
        store->midUIBehaviour = lobby;
        store->shopUIBehaviour = s.skinsShop;
    }
}

void BuildPerformanceOptimizer() {
    Canvas* canvas = UiFactory::CreateCanvas("PerformanceOptimizer", kFpsOrder);
    auto* optimizer = canvas->gameObject()->AddComponent<PerformanceOptimizerBehaviour>();
    Label* label = UiFactory::CreateLabel("FpsLabel", canvas->transform(), "", 38, Colors::Black, Anchors::TopRight(),
                                          Vec2(-230.0f, -30.0f), Vec2(440.0f, 60.0f));
    label->SetAlignment(TextAlignment::UpperRight);
    // The label lies over the top corner of the game, so it must let taps through to what is
    // below.
    label->SetRaycastTarget(false);
    optimizer->fpsLabel = label;
    // A debug overlay: off unless the settings flag asks for it.
    optimizer->showFps = SettingsStore::Current().GetInt(RenderSettings::kDebugOverlaySetting, 0) == 1;
}

}  // namespace

// The scene argument is not used, because GameObject::Create takes none. BuildContent is separate
// so that a caller can get the GameBehaviour back.
void MainScene::Build(Scene&) { BuildContent(); }

GameBehaviour* MainScene::BuildContent() {
    // Stays open until the function returns, so the helpers called from here also build inside it.
    Engine::ConstructionScope scope;
    BuildCameraAndLight();

    GameObject* controller = GameObject::Create("LevelController");
    // Children of the controller are placed from the start line: a piece at local z 5 stands at z
    // 17 in the world.
    controller->transform()->SetPosition(kStartLine);
    auto* game = controller->AddComponent<GameBehaviour>();
    // An empty container for the level's own objects, kept apart from the start line and border so
    // that it can be cleared or hidden without them.
    GameObject* content = GameObject::Create("LevelContent", controller->transform());
    game->levelContentContainer = content;
    game->startLineContainer = BuildStartLine(controller->transform());
    BuildStartBorder(controller->transform());

    game->colorThemeConfigs = LoadOrDefault(ConfigLoader::Load<ColorThemeConfigs>());
    game->countryConfigs = LoadOrDefault(ConfigLoader::Load<CountryConfigs>());
    game->eventPrizeConfigs = LoadOrDefault(ConfigLoader::Load<EventPrizeConfigs>());
    game->eventsDontDieArenaTemplate = EventsArenaContent::MakeTemplate();
    game->playerNames = LoadOrDefault(ConfigLoader::LoadText(GameConfigs::kPlayerNamesFile));
    // Takes the colour themes loaded above, so it has to come after them. If they failed to load,
    // the template is made from an empty set.
    game->pvpArenaTemplate = PvpArenaContent::MakeTemplate(game->colorThemeConfigs);

    game->backgroundBehaviour = SceneryContent::Build(nullptr);
    // The scenery has no parent, so it does not follow the controller and is moved to the start
    // line by itself.
    game->backgroundBehaviour->transform()->SetPosition(kStartLine);

    MissionsPopupBehaviour* missions = PopupScreensContent::BuildMissionsPopup(kMissionsOrder);
    // Filled in by HudContent::Build and handed to the character further down, which is why the
    // HUD is built before the character.
    Joystick* joystick = nullptr;
    TopUIBehaviour* top = HudContent::Build(kTopUiOrder, joystick);
    top->gameBehaviour = game;
    EventsRunHudContent::Build(top->transform());
    MidUIBehaviour* lobby = LobbyContent::Build(kLobbyOrder);
    PopupScreensContent::Screens screens;
    // Needs the top bar from above, and fills `screens` for the wiring at the end.
    UIBehaviour* router = BuildScreens(top, screens);
    game->uiContainer = router->gameObject();
    game->missionsPopupBehaviour = missions;
    game->midUIBehaviour = lobby;
    BuildPerformanceOptimizer();
    // Outside developer mode the panel is not created at all, rather than created and hidden.
    if (DeveloperMode::Enabled()) SettingsScreensContent::BuildCheatPanel(kCheatPanelOrder);

    // The player waits in the garage; the level controller holds it with the level objects.
    CharacterBehaviour* character = CharacterContent::Build(controller->transform());
    // This is a world position, although the character is a child of the controller: z -1 in the
    // world is z -13 from the start line. SetLocalPosition would put it at z 11, beyond the
    // garage.
    character->transform()->SetPosition(kCharacterInGarage);
    // The figure faces the camera; its root keeps facing the track, which the walk-out runs along.
    if (Transform* model = character->transform()->Find(CharacterContent::kModelName)) {
        // Only the model child is turned. Turning the root would also turn the direction of the
        // walk-out.
        model->SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    }
    character->joystick = joystick;
    character->missionsPopupBehaviour = missions;
    game->character = character;
    // Takes the character, so it has to be built after it. The result may be null, in which case
    // the wiring below gets no store.
    GarageBehaviour* garage = GarageContent::Build(nullptr, character);
    // Comes after the top bar, the lobby, the popups and the garage, because it dereferences or
    // stores each of them.
    WireScreens(router, lobby, top, missions, screens, garage != nullptr ? GarageContent::StoreOf(garage) : nullptr);
    // The events lobby hides the level's scenery and the character while it is open.
    EventsLobbyUIBehaviour* eventsLobby = screens.eventsLobby;
    game->eventsLobbyUIBehaviour = eventsLobby;
    eventsLobby->mainCharacter = character->gameObject();
    // The same container that GameBehaviour fills, so hiding it here hides the level's objects but
    // leaves the start line alone.
    eventsLobby->levelContentContainer = content;
    eventsLobby->backgroundContainer = game->backgroundBehaviour->gameObject();
    return game;
}

}  // namespace kestrel
