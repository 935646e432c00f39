#include "WebApp.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backends/gl/GlRenderer.h"
#include "backends/openal/OpenALAudioBackend.h"
#include "backends/web/BrowserHaptics.h"
#include "backends/web/BrowserStorePage.h"
#include "backends/web/WebCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/driver/WorldRaycaster.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "game/autopilot/Autopilot.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/content/GameContent.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

// Longer gaps (a background tab, a debugger) are taken as one long frame, which the engine
// clamps anyway.
constexpr double kMaxFrameSeconds = 0.25;
// Over this smoothed frame time the drawing buffer gets fewer pixels, a quarter of a device
// pixel at a time, down to one per CSS pixel.
constexpr double kSlowFrameMilliseconds = 28.0;
constexpr int kSlowFramesBeforeCut = 90;
constexpr float kPixelRatioStep = 0.25f;

// The popups the lobby may open by itself, as the page's test closes them.
constexpr std::array kLobbyPopups = {"Screens/VipRewardPopup", "Screens/GemsWelcomeBonus", "Screens/RateUsPopup",
                                     "Screens/PvpWelcomePopup"};
constexpr std::array kResultScreens = {"Screens/GameEnd", "Screens/GameEndPvp", "Screens/GameEndEvents",
                                       "Screens/GameEndSurvival"};

struct Page {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<Driver> driver;
    std::unique_ptr<Autopilot> autopilot;
    bool autopilotLeavesResult = false;
    double lastMilliseconds = 0.0;
    double smoothedMilliseconds = 16.7;
    int slowFrames = 0;
    std::uint64_t savesCopied = 0;
    std::string reply;  // what the last page hook returned, kept alive for the caller
};

Page* g_page = nullptr;

// Copies the profile folder into the browser's storage; the page drops overlapping requests
// and runs the last one again once the one in flight is done.
void CopyProfileToBrowserStorage() {
    // clang-format off
    EM_ASM({
        if (typeof Module.kestrelSyncProfile === 'function') Module.kestrelSyncProfile();
    });
    // clang-format on
}

void CopyAfterSaves() {
    const std::uint64_t saves = SettingsStore::Current().saveCount();
    if (saves == g_page->savesCopied) return;
    g_page->savesCopied = saves;
    CopyProfileToBrowserStorage();
}

void AdaptPixelRatio() {
    WebCanvas& canvas = *g_page->canvas;
    if (g_page->smoothedMilliseconds <= kSlowFrameMilliseconds || canvas.pixelRatioCap() <= 1.0f) {
        g_page->slowFrames = 0;
        return;
    }
    if (++g_page->slowFrames < kSlowFramesBeforeCut) return;
    g_page->slowFrames = 0;
    canvas.SetPixelRatioCap(canvas.pixelRatioCap() - kPixelRatioStep);
}

void Frame() {
    Page& page = *g_page;
    page.canvas->Update();
    if (page.canvas->TakeOverlayToggle()) page.renderer->SetOverlayVisible(!page.renderer->overlayVisible());
    const double now = emscripten_get_now();
    double seconds = (now - page.lastMilliseconds) / 1000.0;
    page.lastMilliseconds = now;
    seconds = std::clamp(seconds, 0.0, kMaxFrameSeconds);
    page.smoothedMilliseconds += (seconds * 1000.0 - page.smoothedMilliseconds) * 0.1;
    page.renderer->SetFrameTime(page.smoothedMilliseconds);

    if (page.autopilot) {
        // The autopilot plays at fixed steps, one decision per animation frame, until a result
        // (one that already showed when it took over is continued from first).
        if (page.autopilotLeavesResult && !page.autopilot->AtResult()) page.autopilotLeavesResult = false;
        if ((page.autopilot->AtResult() && !page.autopilotLeavesResult) || !page.autopilot->error().empty()) {
            if (!page.autopilot->error().empty()) std::cerr << "autopilot: " << page.autopilot->error() << '\n';
            page.autopilot.reset();
        } else {
            page.autopilot->Step();
        }
    } else {
        page.engine->Tick(static_cast<float>(seconds));
    }
    CopyAfterSaves();
    if (page.canvas->hidden()) return;
    page.renderer->Render(page.canvas->framebufferWidth(), page.canvas->framebufferHeight());
    AdaptPixelRatio();
}

const char* Reply(const nlohmann::json& value) {
    g_page->reply = value.dump();
    return g_page->reply.c_str();
}

nlohmann::json CssPoint(GameObject* object) {
    Vec2 screen;
    if (object == nullptr || !g_page->driver->ScreenPositionOf(object, screen)) return nullptr;
    const Vec2 css = g_page->canvas->ToCss(screen);
    return {{"x", css.x}, {"y", css.y}};
}

// Where a finger touches a 3D object so that the touch lands on it and not on something in
// front: the first of a few points up its collider's box that a ray from the camera hits on
// the object itself.
nlohmann::json CssPointOnCollider(GameObject* object) {
    Camera* camera = Camera::main();
    const Collider* collider = object != nullptr ? object->GetComponent<Collider>() : nullptr;
    if (camera == nullptr || collider == nullptr) return CssPoint(object);
    const physics::Aabb box = collider->bounds();
    for (const float up : {0.0f, 0.35f, 0.7f, -0.35f}) {
        const Vec3 aim = box.center() + Vec3(0.0f, box.extents().y * up, 0.0f);
        const Vec3 screen = camera->WorldToScreenPoint(aim);
        if (screen.z <= 0.0f) continue;
        const Ray ray = camera->ScreenPointToRay(Vec2(screen.x, screen.y));
        RaycastHit hit;
        if (Physics::Raycast(ray.origin, ray.direction, camera->farClipPlane(), hit, true) &&
            hit.collider == collider) {
            const Vec2 css = g_page->canvas->ToCss(Vec2(screen.x, screen.y));
            return {{"x", css.x}, {"y", css.y}};
        }
    }
    return CssPoint(object);
}

std::string Phase(bool consentShowing) {
    if (GameContext::Find() == nullptr || !GameManager::IsGameStarted()) return consentShowing ? "consent" : "loading";
    for (const char* path : kResultScreens) {
        if (GameObject::Find(path) != nullptr) return "result";
    }
    GameObject* controller = GameObject::Find("LevelController");
    const GameBehaviour* game = controller != nullptr ? controller->GetComponent<GameBehaviour>() : nullptr;
    if (game == nullptr) return "loading";
    if (game->isGameEnd()) return "end";
    const CharacterBehaviour* character = game->Character();
    if (character != nullptr && character->levelStarted()) return "level";
    return "lobby";
}

}  // namespace

void ShowStartFailure(const std::string& message) {
    // clang-format off
    EM_ASM({
        if (typeof Module.kestrelStartFailed === 'function') Module.kestrelStartFailed(UTF8ToString($0));
    }, message.c_str());
    // clang-format on
}

int RunPage(const CommandLine& options, const std::function<void(Engine&)>& setUp) {
    static Page page;
    g_page = &page;
    page.engine = std::make_unique<Engine>(options.seed);
    setUp(*page.engine);
    Services::Install(std::make_unique<BrowserHaptics>());
    Services::Install(std::make_unique<BrowserStorePage>());

    std::string error;
    page.canvas = WebCanvas::Create(*page.engine, error);
    if (!page.canvas) {
        std::cerr << "kestrel: " << error << '\n';
        return 69;
    }
    page.renderer = GlRenderer::Create(ShaderDialect::GlslEs300, error);
    if (!page.renderer) {
        std::cerr << "kestrel: the renderer does not start on this WebGL: " << error << '\n';
        return 69;
    }
    page.canvas->OnHidden([] {
        // A tab that plays without saving (another tab holds the profile) must not copy its
        // older folder over the one the other tab keeps.
        const auto* store = dynamic_cast<const FileSettingsStore*>(&SettingsStore::Current());
        if (store != nullptr && store->writable()) CopyProfileToBrowserStorage();
    });
    // The sound model runs from the start; its output joins with the first gesture.
    page.canvas->OnFirstGesture([] { g_page->engine->Module<OpenALAudioBackend>(); });
    InstallWorldRaycaster(*page.engine);
    page.driver = std::make_unique<Driver>(*page.engine);
    GameContent::Boot();
    page.savesCopied = SettingsStore::Current().saveCount();
    page.lastMilliseconds = emscripten_get_now();
    // The browser calls Frame on each animation frame; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

}  // namespace kestrel

// What the page (and its browser test) may ask of the game: plain readings as JSON, and the
// autopilot. Nothing here takes a path to a file or runs a command.
extern "C" {

// {"phase": "loading|consent|lobby|level|end|result", "consent": bool, "lobbyInteractive": bool,
//  "popups": [...], "autopilot": bool, "saved": bool (nothing waits to be saved),
//  "character": {"x","y","z"} or null, "profile": {...}}
EMSCRIPTEN_KEEPALIVE const char* kestrel_state() {
    using namespace kestrel;
    if (g_page == nullptr) return "null";
    nlohmann::json state;
    GameObject* consent = GameObject::Find("ConsentDialog/Panel");
    const std::string phase = Phase(consent != nullptr);
    nlohmann::json popups = nlohmann::json::array();
    for (const char* path : kLobbyPopups) {
        if (GameObject::Find(path) != nullptr) popups.push_back(path);
    }
    state["phase"] = phase;
    state["consent"] = consent != nullptr;
    state["popups"] = popups;
    state["lobbyInteractive"] = phase == "lobby" && consent == nullptr && popups.empty();
    state["autopilot"] = g_page->autopilot != nullptr;
    state["saved"] = !SettingsStore::Current().IsDirty();
    GameObject* character = GameObject::Find("LevelController/Character");
    if (character != nullptr) {
        const Vec3 p = character->transform()->position();
        state["character"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    } else {
        state["character"] = nullptr;
    }
    state["profile"] = GameContext::Find() != nullptr ? nlohmann::json(PlayerDataManager::DumpAll()) : nullptr;
    return Reply(state);
}

// Where a finger lands on the object named by `path` (an object name or slash path), in CSS
// pixels from the canvas's top left; null when it is missing or off screen.
EMSCRIPTEN_KEEPALIVE const char* kestrel_screen_point(const char* path) {
    using namespace kestrel;
    if (g_page == nullptr || path == nullptr) return "null";
    return Reply(CssPoint(GameObject::Find(path)));
}

// The garage's next dressing step: {"step", "item": id, "point": {x, y}, "page", "currentPage"};
// "point" is null when the item lies on another page, and the whole reply when no table shows.
EMSCRIPTEN_KEEPALIVE const char* kestrel_next_suit() {
    using namespace kestrel;
    if (g_page == nullptr) return "null";
    const StoreBehaviour* store = FindObjectOfType<StoreBehaviour>();
    if (store == nullptr || store->CurrentDressingStep() > StoreBehaviour::kDressingSteps) return "null";
    int page = 1;
    DraggableSuitBehaviour* suit = store->FirstWearableSuit(page);
    nlohmann::json reply = {
        {"step", store->CurrentDressingStep()}, {"page", page}, {"currentPage", store->CurrentPage()}};
    reply["item"] = suit != nullptr ? nlohmann::json(suit->gameObject()->name()) : nlohmann::json(nullptr);
    reply["point"] = suit != nullptr && page == store->CurrentPage() ? CssPointOnCollider(suit->gameObject()) : nullptr;
    return Reply(reply);
}

// Lets the autopilot play from here to the next result screen, one decision per frame.
// 0 when it is already playing.
EMSCRIPTEN_KEEPALIVE int kestrel_autoplay() {
    using namespace kestrel;
    if (g_page == nullptr || g_page->autopilot) return 0;
    g_page->autopilot = std::make_unique<Autopilot>(*g_page->driver);
    g_page->autopilotLeavesResult = g_page->autopilot->AtResult();
    return 1;
}

}  // extern "C"
