/*
 * Carries the game from process start into the main scene and back through the same load after
 * each finished game. LoadNewGame shows the loading screen, moves the bar and, after a short
 * delay, has BeginLoadRoutine request the scene with activation held back. StepLoadRoutine then
 * runs once a frame until the scene is loaded and the ad wait is over, and lets it activate;
 * OnMainSceneActivated fills the bar and starts the fade. _loadOperation and _loadingScreenHidden
 * record how far this has come, and IsGameStarted reads both. The instance, the load count and the
 * level template sit in GameProcessState.
 */
#include "game/managers/GameManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Utf8.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameProcessState.h"
#include "game/managers/LocalizationManager.h"
#include "game/managers/PlayerDataManager.h"
#include "game/managers/WarehouseManager.h"
#include "game/utils/ScreenFade.h"

namespace kestrel {

GameManager* GameManager::Instance() {
    GameProcessState* state = GameProcessState::Current();
    return state != nullptr ? state->instance.Get() : nullptr;
}

EventsManager& GameManager::Events() { return GameContext::Current().Events(); }
PlayerDataManager& GameManager::PlayerData() { return GameContext::Current().PlayerData(); }
AudioManager& GameManager::Audio() { return GameContext::Current().Audio(); }
AnalyticsManager& GameManager::Analytics() { return GameContext::Current().Analytics(); }
WarehouseManager& GameManager::Warehouse() { return GameContext::Current().Warehouse(); }
AdsManager& GameManager::Ads() { return GameContext::Current().Ads(); }
LocalizationManager& GameManager::Localization() { return GameContext::Current().Localization(); }

int GameManager::NumberOfGamesStarted() {
    GameProcessState* state = GameProcessState::Current();
    return state != nullptr ? state->numberOfGamesStarted : 0;
}

std::shared_ptr<const Template<Transform>> GameManager::LevelTemplate() {
    GameProcessState* state = GameProcessState::Current();
    return state != nullptr ? state->levelTemplate : nullptr;
}

void GameManager::SetLevelTemplate(std::shared_ptr<const Template<Transform>> levelTemplate) {
    if (GameProcessState* state = GameProcessState::Current()) state->levelTemplate = std::move(levelTemplate);
}

void GameManager::StartNewGame() {
    GameManager* instance = Instance();
    if (instance == nullptr) {
        Log::Error("GameManager::StartNewGame: there is no GameManager to load a new game");
        return;
    }
    // Written first, so what the finished game earned survives a crash during the reload.
    if (PlayerDataManager* data = instance->playerDataManager.Get()) {
        data->ForceSave();
    } else {
        SettingsStore::Current().Save();
    }
    if (AudioManager* audio = instance->audioManager.Get()) audio->StopAll();
    instance->LoadNewGame();
}

void GameManager::Awake() {
    GameProcessState& state = Engine::Current()->Module<GameProcessState>();
    GameManager* existing = state.instance.Get();
    if (existing != nullptr && existing != this) {
        // Start and Update test this flag, so a second manager neither counts a session nor starts
        // a load if they still run on it after Destroy.
        _duplicate = true;
        Object::Destroy(gameObject());
        return;
    }
    state.instance = this;
    DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
    if (_duplicate) return;
    SetSessionFlags();
    if (Canvas* screen = loadingScreen.Get()) DontDestroyOnLoad(screen->gameObject());
}

void GameManager::Update() {
    if (_duplicate || _firstFrameDone) return;
    // The first-frame step runs once per process: it switches itself off and only starts the
    // first load when no game was started yet.
    _firstFrameDone = true;
    SetEnabled(false);
    // LoadNewGame raises the count as soon as it is called, so a StartNewGame that came before
    // this frame keeps a second load from starting here.
    if (NumberOfGamesStarted() == 0) {
        Time::SetVSyncCount(1);
        LoadNewGame();
    }
}

void GameManager::SetSessionFlags() {
    PlayerDataManager* data = playerDataManager.Get();
    if (data == nullptr) return;
    const DateTime now = Clock::Current().Now();
    const DateTime last = data->LastSessionDate();
    const bool first = last == DateTime::MinValue();
    data->SetIsFirstSessionEver(first);
    if (first) data->SetFirstEverSessionDate(now);
    // Must compare with the old date, before it is overwritten below. With a count of 3 from
    // yesterday this resets to 0 and the next line makes it 1; with 3 from today it becomes 4.
    if (last.Date() != now.Date()) data->SetCurrentSessionNumberOfToday(0);
    data->SetCurrentSessionNumberOfToday(SaturatingAdd(data->CurrentSessionNumberOfToday(), 1));
    data->SetLastSessionDate(now);
}

void GameManager::LoadNewGame() {
    ShowLoadingScreen();
    // Cleared at once, because isLoading stays false until the delayed BeginLoadRoutine runs; this
    // flag keeps IsGameStarted false in between.
    _loadingScreenHidden = false;
    Slider* bar = progressBar.Get();
    if (bar != nullptr) bar->SetValue(0.01f);
    if (GameProcessState* state = GameProcessState::Current()) ++state->numberOfGamesStarted;

    _progressTween.Kill();
    if (bar != nullptr) {
        Ref<Slider> barRef(bar);
        // Creeps to 0.75 in two seconds whatever the real progress is; the last quarter is left
        // for OnMainSceneActivated.
        _progressTween = Tweens::To([barRef] { return barRef ? barRef->value() : 0.0f; },
                                    [barRef](float v) {
                                        if (barRef) barRef->SetValue(v);
                                    },
                                    0.75f, 2.0f)
                             .SetTarget(bar)
                             .SetEase(Ease::OutQuart)
                             // The tween belongs to the bar, which may outlive this manager.
                             .OnUpdate([self = Ref<GameManager>(this)] {
                                 if (GameManager* manager = self.Get()) manager->UpdateTextLoader();
                             })
                             .handle();
    }
    // A second call within the 0.1 s delay replaces the first one, so only one scene load is
    // begun.
    _loadDelay.Kill();
    _loadDelay = Tweens::DelayedCall(
                     this, 0.1f, [this] { BeginLoadRoutine(); }, true)
                     .handle();
}

void GameManager::BeginLoadRoutine() {
    _waitedForAdsSeconds = 0.0;
    _loadOperation = SceneManager::LoadSceneAsync(kMainSceneBuildIndex, LoadSceneMode::Single);
    if (!_loadOperation) {
        Log::Error("GameManager: the main scene (build index {}) is not registered", kMainSceneBuildIndex);
        return;
    }
    // Holds the loaded scene back until StepLoadRoutine allows it; without this the scene could
    // switch before the ad service had its time to report.
    _loadOperation->allowSceneActivation = false;
    Ref<GameManager> self(this);
    _loadOperation->OnCompleted([self](AsyncOperation&) {
        if (GameManager* manager = self.Get()) manager->OnMainSceneActivated();
    });
    StepLoadRoutine(0.0f);
}

void GameManager::StepLoadRoutine(float unscaledDeltaTime) {
    if (!_loadOperation) return;
    if (_loadOperation->isDone()) {
        _loadOperation.reset();
        return;
    }
    // With activation held back the load stops short of 1, so 0.9 is taken as fully loaded. The ad
    // wait starts counting only from here.
    if (_loadOperation->progress() < 0.9f) return;
    bool ready = AdServiceInitialized();
    if (!ready) {
        _waitedForAdsSeconds += unscaledDeltaTime;
        // At 0.5 s a frame the sum reaches 10.0 on the twentieth waiting frame, which is no longer
        // below the limit, and the load goes on without the ad service.
        if (_waitedForAdsSeconds < kAdServiceWaitSeconds) return;
        Log::Warning("GameManager: the ad service did not report ready within {} s; starting without rewarded videos",
                     kAdServiceWaitSeconds);
        _startedWithoutAdService = true;
    }
    // Stops running tweens before the old scene goes, so that none of them works on its objects
    // afterwards. The bar's tween ends too, leaving the bar where it stands for
    // OnMainSceneActivated to pick up.
    Tweens::KillAll();
    _loadOperation->allowSceneActivation = true;
    _loadOperation.reset();
}

// A missing AdsManager counts as not ready, so such a game sits out the whole wait before it
// starts.
bool GameManager::AdServiceInitialized() const {
    const AdsManager* ads = adsManager.Get();
    return ads != nullptr && ads->IsInitialized();
}

// Runs from the load's completion callback. Without a bar the screen starts to fade straight away;
// with one, the last stretch takes 0.25 s and its end starts the fade.
void GameManager::OnMainSceneActivated() {
    // Every component of the old main scene is gone now: its handlers should be too.
    if (EventsManager* events = eventsManager.Get()) events->LogLeakedHandlers();
    Slider* bar = progressBar.Get();
    if (bar == nullptr) {
        HideLoadingScreen();
        return;
    }
    Ref<Slider> barRef(bar);
    _progressTween.Kill();
    _progressTween = Tweens::To([barRef] { return barRef ? barRef->value() : 0.0f; },
                                [barRef](float v) {
                                    if (barRef) barRef->SetValue(v);
                                },
                                1.0f, 0.25f)
                         .SetTarget(bar)
                         .OnUpdate([this] { UpdateTextLoader(); })
                         .OnComplete([this] { HideLoadingScreen(); })
                         .handle();
}

void GameManager::UpdateTextLoader() {
    Label* label = gameNameLabel.Get();
    const Slider* bar = progressBar.Get();
    if (label == nullptr || bar == nullptr) return;
    // The label's text still holds the tag from the last update; WithProgressTag strips it first,
    // so tags do not pile up.
    label->SetText(WithProgressTag(label->text(), bar->value()));
}

// For a seven-letter name at progress 0.5, floor(3.5) gives 3 and the tag lands before the fourth
// letter; at 1.0 it lands at the end.
std::string GameManager::WithProgressTag(std::string_view text, float progress) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t pos = 0;;) {
        const std::size_t found = text.find(kProgressColorTag, pos);
        if (found == std::string_view::npos) {
            plain.append(text.substr(pos));
            break;
        }
        plain.append(text.substr(pos, found - pos));
        pos = found + kProgressColorTag.size();
    }
    const int length = Utf8::Length(plain);
    double at = std::floor(static_cast<double>(progress) * length);
    // Written as a negated test so that NaN becomes 0 too; both clamps must come before the cast
    // to int, which is undefined for values out of range.
    if (!(at >= 0.0)) at = 0.0;
    if (at > length) at = length;
    // The index counts code points, so it is turned into a byte offset; inserting at the raw index
    // could split a multi-byte character.
    plain.insert(Utf8::ByteOffset(plain, static_cast<int>(at)), kProgressColorTag);
    return plain;
}

void GameManager::ShowLoadingScreen() {
    Canvas* screen = loadingScreen.Get();
    if (screen == nullptr) return;
    // A hide still under way from the previous load must not close the screen just shown.
    if (ScreenFade* fade = screen->GetComponent<ScreenFade>()) fade->Cancel();
    for (Image* image : screen->gameObject()->GetComponentsInChildren<Image>(true)) Tweens::Kill(image);
    for (Label* label : screen->gameObject()->GetComponentsInChildren<Label>(true)) Tweens::Kill(label);
    screen->gameObject()->SetActive(true);
    SetLoadingScreenAlpha(1.0f);
}

void GameManager::HideLoadingScreen() {
    Canvas* screen = loadingScreen.Get();
    if (screen == nullptr) {
        // With no screen there is no fade to report its end, and IsGameStarted would stay false
        // for ever without this.
        _loadingScreenHidden = true;
        return;
    }
    // The fade runs on real time, a bounded step a frame: the first frames of a new scene are
    // long and would otherwise skip it, the loading screen vanishing in one frame.
    ScreenFade* fade = screen->GetComponent<ScreenFade>();
    if (fade == nullptr) fade = screen->gameObject()->AddComponent<ScreenFade>();
    fade->FadeOut(kLoadingScreenFadeSeconds, [self = Ref<GameManager>(this)] {
        if (GameManager* manager = self.Get()) manager->_loadingScreenHidden = true;
    });
}

bool GameManager::IsGameStarted() {
    const GameManager* manager = Instance();
    if (manager == nullptr || manager->isLoading()) return false;
    const Scene* active = SceneManager::GetActiveScene();
    return active != nullptr && active->buildIndex() == kMainSceneBuildIndex && manager->isLoadingScreenHidden();
}

// Needs the flag as well as the inactive object: a screen that is inactive before the first load
// has not been hidden by one.
bool GameManager::isLoadingScreenHidden() const {
    const Canvas* screen = loadingScreen.Get();
    return _loadingScreenHidden && (screen == nullptr || !screen->gameObject()->activeSelf());
}

void GameManager::SetLoadingScreenAlpha(float alpha) {
    Canvas* screen = loadingScreen.Get();
    if (screen == nullptr) return;
    for (Image* image : screen->gameObject()->GetComponentsInChildren<Image>(true)) {
        Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
    for (Label* label : screen->gameObject()->GetComponentsInChildren<Label>(true)) {
        Color c = label->color();
        c.a = alpha;
        label->SetColor(c);
    }
}

}  // namespace kestrel
