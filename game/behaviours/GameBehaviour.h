#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/configs/ColorThemeConfigs.h"
#include "game/configs/CountryConfigs.h"
#include "game/configs/EventPrizeConfigs.h"
#include "game/configs/GameMode.h"
#include "game/configs/RewardType.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class BackgroundBehaviour;
class Camera;
class CharacterBehaviour;
class EventsLobbyUIBehaviour;
class GameObject;
class MidUIBehaviour;
class MissionsPopupBehaviour;
class Transform;
class UIBehaviour;

// The level controller of the main scene. Each time the main scene is loaded it picks the
// classic level from the profile, loads that level's scene on top, instantiates the level
// content, wires it to the character and sets the colour theme. It switches the scene between
// the game modes and is the one place where the start and end of every game are booked:
// profile counters, the rewards of the result, the level analytics events and the hand-over
// to the screen router. It also remembers a level interrupted by the app going away.
class GameBehaviour final : public Behaviour {
public:
    // After the last classic level scene the levels go on with the scenes from 24 to the last,
    // again and again.
    static constexpr int kFirstRepeatedScene = 24;
    static constexpr int kRepeatedBlock = ClassicLevels::kCount - kFirstRepeatedScene + 1;
    // The event arenas take their themes from these, in this order.
    static constexpr int kEventThemeIndices[] = {11, 14, 2, 4, 7};
    static constexpr float kEventsFarClip = 250.0f;
    // The theme's haze: clear up to kFogStart metres from the camera, full at kFogEnd.
    static constexpr float kFogStart = 55.0f;
    static constexpr float kFogEnd = 150.0f;
    static constexpr float kPvpArenaDrop = 200.0f;
    static constexpr int kMaxBotNameLength = 10;
    static constexpr const char* kPlayerName = "You";
    static constexpr const char* kFallbackBotName = "Rival";

    // Set by the main-scene builder.
    ColorThemeConfigs colorThemeConfigs;
    Ref<CharacterBehaviour> character;
    Ref<BackgroundBehaviour> backgroundBehaviour;
    Ref<GameObject> levelContentContainer;
    Ref<GameObject> uiContainer;
    Ref<MissionsPopupBehaviour> missionsPopupBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    // Where the suit of an event game is picked.
    Ref<EventsLobbyUIBehaviour> eventsLobbyUIBehaviour;
    // The arenas of the PvP mode and of both events (their content comes with those modes).
    Template<Transform> pvpArenaTemplate;
    Template<Transform> eventsDontDieArenaTemplate;
    Ref<GameObject> startLineContainer;
    // Candidate bot names, one per line.
    std::string playerNames;
    CountryConfigs countryConfigs;
    // The don't-die prize sets, for the prize of a won stage.
    EventPrizeConfigs eventPrizeConfigs;

    struct LevelChoice {
        int sceneNumber = 1;
        int loop = 1;
        friend bool operator==(const LevelChoice&, const LevelChoice&) = default;
    };
    // The level scene and pass for a level number (1-based; anything below 1 counts as 1).
    static LevelChoice ChooseLevel(int currentLevel);
    // Index into the themes for a level: level 1 takes the first, cycling with the count.
    static int ThemeIndex(int currentLevel, int themeCount);
    // Index into the themes of the event arena for an event counter.
    static int EventThemeIndex(int counter);
    // Coins after the multiplier (nearest, halves to even); unchanged for a multiplier up to 1.
    static int MultipliedCoins(float multiplier, int coins);
    // The non-empty UTF-8 lines of at most kMaxBotNameLength characters (UTF-16 units), shuffled.
    static std::vector<std::string> BotNames(const std::string& text);

    struct LevelAnalyticsValues {
        int levelName = 0;
        int levelCount = 0;
        int levelNumber = 0;
        int levelLoop = 0;
        friend bool operator==(const LevelAnalyticsValues&, const LevelAnalyticsValues&) = default;
    };
    // The level values of the analytics events for a mode, read from the profile now.
    LevelAnalyticsValues AnalyticsValuesFor(GameMode mode) const;

    CharacterBehaviour* Character() const;
    // Classic-level progress of the character: distance from the start line over the course
    // length, 0..1.
    float CalculateProgress() const;

    void InitializeLevel();
    void InitializeColorTheme();

    // Bus handlers.
    void OnLevelStarted();
    void OnLevelCompleted();
    void OnLevelFailed();
    void OnCoinCollected();
    void OnItemCollected(const std::string& itemId);
    void OnStoreItemMoved();
    void OnMultiplierEarned(float multiplier);
    void OnLevelSceneLoaded();
    void OnMissionRewardReceived(RewardType type, int amount);
    void OnGameModeChanged(GameMode newMode);

    void ActivateBattleMode();
    void ActivatePvpMode();
    void ActivateEventsSurvivalMode();
    void ActivateEventsDontDieMode();

    GameMode currentGameMode() const { return _currentGameMode; }
    int levelNumber() const { return _levelNumber; }
    int levelLoop() const { return _levelLoop; }
    bool levelStarted() const { return _levelStarted; }
    bool isGameEnd() const { return _isGameEnd; }
    // The coins of this game. The character counts them (its tally is the only one); once a
    // win with a multiplier is booked, this is the multiplied amount the result pays.
    int coinsCollected() const;
    float multiplierEarned() const { return _multiplierEarned; }
    const std::vector<std::string>& itemsCollected() const { return _itemsCollected; }
    GameObject* levelContent() const { return _levelContent.Get(); }
    UIBehaviour* uiBehaviour() const;
    Vec3 startLinePosition() const { return _startLinePosition; }
    Vec3 finishLinePosition() const { return _finishLinePosition; }
    // The theme dressing the scene now (null before the level content came).
    const ColorThemeConfig* currentTheme() const;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    void ApplyTheme(int themeIndex, bool withSkybox);
    void ActivateEventsMode(int counter);
    void WireLevelContent();
    void ReportInterruptedGame();
    void SetCharacterMode(GameMode mode);
    // The flag of the device's region, or the first country's.
    std::string PlayerFlag() const;

    Ref<UIBehaviour> _uiBehaviour;
    Ref<Camera> _mainCamera;
    bool _levelStarted = false;
    bool _isGameEnd = false;
    // A win or a loss has been booked for this game.
    bool _resultBooked = false;
    // The multiplier has been applied to the game's coins (a won game).
    bool _coinsMultiplied = false;
    std::vector<std::string> _itemsCollected;
    float _multiplierEarned = 1.0f;
    Ref<GameObject> _levelContent;
    Ref<GameObject> _pvpArena;
    GameMode _currentGameMode = GameMode::Battle;
    Vec3 _startLinePosition{0.0f};
    Vec3 _finishLinePosition{0.0f};
    int _levelNumber = 1;
    int _levelLoop = 1;
    float _levelStartTime = 0.0f;
    float _levelProgress = 0.0f;
    int _themeIndex = -1;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
