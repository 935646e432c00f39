#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"

namespace kestrel {

class AdsManager;
class AnalyticsManager;
class AudioManager;
class Canvas;
class EventsManager;
class Label;
class LocalizationManager;
class PlayerDataManager;
class Slider;
class Transform;
class WarehouseManager;

// The one object that lives for the whole process. It sits in the bootstrap scene, survives
// every load, owns one of each manager and hands them out, and loads the main scene behind
// the loading screen at start and after every finished game.
//
// The manager accessors return references to the managers of the current instance. They are
// valid from the bootstrap scene's first Start on; asking before a GameManager exists (or
// after its manager field was left empty) is a programming error that stops the process with a
// message naming the accessor. Callers never keep the reference past the current call.
class GameManager final : public Behaviour {
public:
    static constexpr int kMainSceneBuildIndex = 1;
    // The colour the game name takes from the left as loading advances.
    static constexpr std::string_view kProgressColorTag = "<color=#1B87DD>";
    // How long the main scene waits, at 90 % loaded, for the ad service's "initialised"
    // report before it starts without rewarded videos.
    static constexpr double kAdServiceWaitSeconds = 10.0;
    static constexpr float kLoadingScreenFadeSeconds = 0.3f;

    // Set by the bootstrap scene builder.
    Ref<Canvas> loadingScreen;
    Ref<Label> gameNameLabel;
    Ref<Slider> progressBar;
    Ref<EventsManager> eventsManager;
    Ref<PlayerDataManager> playerDataManager;
    Ref<AudioManager> audioManager;
    Ref<AnalyticsManager> analyticsManager;
    Ref<WarehouseManager> warehouseManager;
    Ref<AdsManager> adsManager;
    Ref<LocalizationManager> localizationManager;

    // Null when there is none.
    static GameManager* Instance();
    static EventsManager& Events();
    static PlayerDataManager& PlayerData();
    static AudioManager& Audio();
    static AnalyticsManager& Analytics();
    static WarehouseManager& Warehouse();
    static AdsManager& Ads();
    static LocalizationManager& Localization();
    // Main-scene loads started in this process (the first lobby sees 1).
    static int NumberOfGamesStarted();

    // The level content template most recently announced by a level scene; the template
    // belongs to that scene's content, this is only a shared reference to it.
    static std::shared_ptr<const Template<Transform>> LevelTemplate();
    static void SetLevelTemplate(std::shared_ptr<const Template<Transform>> levelTemplate);

    // The one way out of a finished game: writes the profile to disk, stops every sound and
    // loads a fresh main scene behind the loading screen.
    static void StartNewGame();

    // Counts today's sessions and remembers the first one (local time).
    void SetSessionFlags();
    void LoadNewGame();
    void ShowLoadingScreen();
    void HideLoadingScreen();
    // Colours the game name up to the progress bar's value.
    void UpdateTextLoader();

    // `text` without any progress tag, then one tag inserted at floor(progress x length),
    // length in characters (code points) and the index clamped to the text.
    static std::string WithProgressTag(std::string_view text, float progress);

    // The game has started: the main scene is active and the loading screen is gone.
    static bool IsGameStarted();

    // The main-scene load is under way (from the delayed start until activation is allowed).
    bool isLoading() const { return _loadOperation != nullptr; }
    // The main scene has been activated and the loading screen has been hidden since the last
    // LoadNewGame.
    bool isLoadingScreenHidden() const;
    // The load went on without the ad service after the wait ran out.
    bool startedWithoutAdService() const { return _startedWithoutAdService; }

    // One step of the per-frame load routine (GameProcessState calls it after every Update).
    void StepLoadRoutine(float unscaledDeltaTime);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BeginLoadRoutine();
    bool AdServiceInitialized() const;
    void OnMainSceneActivated();
    void SetLoadingScreenAlpha(float alpha);

    bool _duplicate = false;
    bool _firstFrameDone = false;
    std::shared_ptr<AsyncOperation> _loadOperation;
    double _waitedForAdsSeconds = 0.0;
    bool _startedWithoutAdService = false;
    bool _loadingScreenHidden = false;
    TweenHandle _progressTween;
    TweenHandle _loadDelay;
};

}  // namespace kestrel
