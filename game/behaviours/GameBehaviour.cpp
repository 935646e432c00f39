/*
 * Drives one game in the main scene through events on the shared bus. Awake subscribes the
 * handlers and Start requests the level scene; the work then resumes in OnLevelSceneLoaded, which
 * builds the content, applies the theme and records the line positions that CalculateProgress
 * needs. A mode change runs the entry method named by that mode's rules, and the same rules decide
 * how a win or loss is shown and whether course progress is reported. The flags for started, ended
 * and booked tie the start, result and pause handlers together, so their order within a handler
 * matters. The static functions at the top depend only on their arguments, apart from the shuffle
 * of the bot names.
 */
#include "game/behaviours/GameBehaviour.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/behaviours/game/level/FightingSpotBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/level/LoadingSpotBehaviour.h"
#include "game/behaviours/game/level/RestPointBehaviour.h"
#include "game/behaviours/game/level/StartLineBehaviour.h"
#include "game/behaviours/game/pvp/NamePlatesBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaCenterBehaviour.h"
#include "game/behaviours/game/scenery/BackgroundBehaviour.h"
#include "game/behaviours/game/scenery/ThemeMaterials.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/behaviours/modes/events/EventSuits.h"
#include "game/behaviours/ui/FlagUIBehaviour.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"
#include "game/configs/ConfigLoader.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelResult.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {
namespace {

// A name line that is not UTF-8 would show as garbage on a name plate.
bool IsValidUtf8(std::string_view text) {
    // The step is the sequence length, so continuation bytes of a well-formed character are
    // skipped and never tested on their own.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8::SequenceLength(text, i);
        // Only ASCII may stand alone as one byte. A length of 1 at a byte of 0x80 or above
        // therefore marks a broken sequence.
        if (length == 1 && static_cast<unsigned char>(text[i]) >= 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

// ---- pure rules

GameBehaviour::LevelChoice GameBehaviour::ChooseLevel(int currentLevel) {
    const int level = std::max(1, currentLevel);
    LevelChoice choice;
    constexpr int kScenes = ClassicLevels::kCount;
    if (level <= kScenes) {
        // The remainder is 0 only for the last scene, since level lies between 1 and kScenes here;
        // every other level is its own scene number.
        const int r = level % kScenes;
        choice.sceneNumber = r == 0 ? kScenes : r;
        choice.loop = 1;
        return choice;
    }
    // The first level past the end gives r = 1 and so scene 24. After kRepeatedBlock such levels r
    // is 0, which stands for the last scene, and the next level starts again at 24.
    const int r = (level - kScenes) % kRepeatedBlock;
    choice.sceneNumber = r != 0 ? r + kFirstRepeatedScene - 1 : kScenes;
    // The first repeated block is pass 2, because the initial run through all scenes was pass 1.
    // Subtracting 1 keeps the block's last level in the same pass: (kRepeatedBlock - 1) /
    // kRepeatedBlock is 0, plus 2.
    choice.loop = (level - kScenes - 1) / kRepeatedBlock + 2;
    return choice;
}

int GameBehaviour::ThemeIndex(int currentLevel, int themeCount) {
    // With no themes there is nothing to divide by; -1 is the "no theme" index that ApplyTheme and
    // currentTheme both reject.
    if (themeCount <= 0) return -1;
    // With 5 themes, level 1 gives index 0, level 5 has remainder 0 and gives index 4, and level 6
    // is back at 0.
    const int r = std::max(1, currentLevel) % themeCount;
    return r == 0 ? themeCount - 1 : r - 1;
}

int GameBehaviour::EventThemeIndex(int counter) {
    constexpr int n = static_cast<int>(std::size(kEventThemeIndices));
    // The remainder of a negative int is negative in C++, so n is added and the remainder taken
    // again. With five entries, counter 6 reads entry 1 (theme 14) and counter -1 reads entry 4
    // (theme 7).
    return kEventThemeIndices[((counter % n) + n) % n];
}

int GameBehaviour::MultipliedCoins(float multiplier, int coins) {
    // Written as a negated comparison so that a NaN multiplier also leaves the coins unchanged.
    if (!(multiplier > 1.0f)) return coins;
    // 5 coins at 1.5 make 7.5 and round to 8, while 3 coins make 4.5 and round to 4.
    return RoundToIntHalfEven(static_cast<double>(multiplier * static_cast<float>(coins)));
}

std::vector<std::string> GameBehaviour::BotNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    // The bound includes text.size() so that a last line without a newline is still read. After
    // that line begin is size + 1 and the loop ends; a trailing newline merely yields one more
    // blank line, which is dropped.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        // Text with Windows line ends leaves a carriage return here, which would otherwise count
        // towards the length limit and end up in the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool blank = line.find_first_not_of(" \t") == std::string::npos;
        // Lines that fail are skipped whole, not shortened. Spaces around a name are kept and
        // count towards its length.
        if (!blank && IsValidUtf8(line) && ConfigLoader::Utf16Length(line) <= kMaxBotNameLength)
            names.push_back(std::move(line));
        begin = end + 1;
    }
    ExtensionMethods::Shuffle(names);
    return names;
}

GameBehaviour::LevelAnalyticsValues GameBehaviour::AnalyticsValuesFor(GameMode mode) const {
    // The mode's rules choose which profile values to report. They are read at the moment of the
    // call, so callers that go on to change the profile must fetch them first.
    return RulesOf(mode).analyticsValues(*this, GameContext::Current().PlayerData());
}

CharacterBehaviour* GameBehaviour::Character() const { return character.Get(); }

int GameBehaviour::coinsCollected() const {
    const CharacterBehaviour* player = character.Get();
    const int picked = player != nullptr ? player->CoinsCollected() : 0;
    // The multiplier shows only after OnLevelCompleted has set _coinsMultiplied; until then, and
    // after a loss, this is the plain tally.
    return _coinsMultiplied ? MultipliedCoins(_multiplierEarned, picked) : picked;
}

UIBehaviour* GameBehaviour::uiBehaviour() const { return _uiBehaviour.Get(); }

float GameBehaviour::CalculateProgress() const {
    if (character == nullptr) return 0.0f;
    // Both positions are the ones stored by WireLevelContent, and the distances are straight
    // lines. On a course of 200, a character 50 from the start line has progress 0.25.
    const float course = glm::distance(_startLinePosition, _finishLinePosition);
    // Start and finish coincide until a level has been wired, since both begin at zero; this
    // avoids dividing by that zero length.
    if (!(course > 0.0f)) return 0.0f;
    const float run = glm::distance(_startLinePosition, character->transform()->position());
    return std::clamp(run / course, 0.0f, 1.0f);
}

const ColorThemeConfig* GameBehaviour::currentTheme() const {
    if (_themeIndex < 0 || _themeIndex >= static_cast<int>(colorThemeConfigs.configs.size())) return nullptr;
    // The pointer refers into colorThemeConfigs, so it must not be kept across a change to that
    // list.
    return &colorThemeConfigs.configs[static_cast<std::size_t>(_themeIndex)];
}

// ---- lifecycle

void GameBehaviour::Awake() {
    // A run picks up a handful of rare items; the list has room for them before play.
    _itemsCollected.reserve(16);
    // Subscribing in Awake has the LevelSceneLoaded handler in place before Start requests the
    // scene that raises it.
    EventsManager* bus = GameContext::FindEvents();
    if (bus == nullptr) return;
    _subscriptions += bus->LevelStarted.Subscribe(this, &GameBehaviour::OnLevelStarted);
    _subscriptions += bus->LevelCompleted.Subscribe(this, &GameBehaviour::OnLevelCompleted);
    _subscriptions += bus->LevelFailed.Subscribe(this, &GameBehaviour::OnLevelFailed);
    _subscriptions += bus->CoinCollected.Subscribe(this, &GameBehaviour::OnCoinCollected);
    _subscriptions += bus->ItemCollected.Subscribe(this, &GameBehaviour::OnItemCollected);
    _subscriptions += bus->StoreItemMoved.Subscribe(this, &GameBehaviour::OnStoreItemMoved);
    _subscriptions += bus->MultiplierEarned.Subscribe(this, &GameBehaviour::OnMultiplierEarned);
    _subscriptions += bus->LevelSceneLoaded.Subscribe(this, &GameBehaviour::OnLevelSceneLoaded);
    _subscriptions += bus->MissionRewardReceived.Subscribe(this, &GameBehaviour::OnMissionRewardReceived);
    _subscriptions += bus->GameModeChanged.Subscribe(this, &GameBehaviour::OnGameModeChanged);
}

void GameBehaviour::Start() {
    // The UI is looked up before the level is requested, because OnLevelSceneLoaded and ApplyTheme
    // use it.
    if (uiContainer != nullptr) _uiBehaviour = uiContainer->GetComponent<UIBehaviour>();
    _mainCamera = Camera::main();
    EventSystem::Current().SetMultiTouchEnabled(false);
    InitializeLevel();
}

void GameBehaviour::InitializeLevel() {
    const LevelChoice choice = ChooseLevel(GameContext::Current().PlayerData().CurrentLevel());
    _levelNumber = choice.sceneNumber;
    _levelLoop = choice.loop;
    const std::string name = ClassicLevels::SceneName(_levelNumber);
    // The level number and loop are already set at this point, but without a scene no announcement
    // follows from it, so no content is wired and no theme is chosen.
    if (!SceneManager::Get().HasScene(name)) {
        Log::Error("level: the level scene '{}' is missing; the lobby opens without a level", name);
        return;
    }
    // An additive load keeps the main scene, and this controller with it. The level scene hands
    // over its template through GameManager and then raises LevelSceneLoaded, where the set-up
    // continues.
    SceneManager::LoadScene(name, LoadSceneMode::Additive);
}

void GameBehaviour::OnLevelSceneLoaded() {
    const std::shared_ptr<const Template<Transform>> levelTemplate = GameManager::LevelTemplate();
    // If there is no usable template or container, the content already present stays as it is and
    // the steps below still run.
    if (levelTemplate != nullptr && *levelTemplate && levelContentContainer != nullptr) {
        // A second announcement replaces the first content rather than piling up levels.
        if (_levelContent != nullptr) Object::Destroy(_levelContent.Get());
        Transform* root = Instantiate(*levelTemplate, levelContentContainer->transform());
        _levelContent = root != nullptr ? root->gameObject() : nullptr;
    }
    // The theme follows the instantiation because ApplyTheme passes the new content on to the
    // background.
    InitializeColorTheme();
    WireLevelContent();
    // The content waits hidden behind the lobby; ActivateBattleMode switches it on.
    if (_levelContent != nullptr) _levelContent->SetActive(false);

    PlayerDataManager& profile = GameContext::Current().PlayerData();
    UIBehaviour* ui = _uiBehaviour.Get();
    if (!profile.StoreTutorialShown() && ui != nullptr) ui->ShowStoreCallToAction();
    if (!profile.RateUsPopupShown() && profile.CurrentLevel() == 2) {
        // Recorded in the profile before showing, so that later loads at level 2 do not ask again.
        profile.SetRateUsPopupShown(true);
        if (ui != nullptr) ui->ShowRateUsPopup();
    }
    if (profile.LastQuitWasDuringGameplay()) {
        // Cleared before reporting, so one interrupted game is reported once and not on each later
        // load.
        profile.SetLastQuitWasDuringGameplay(false);
        ReportInterruptedGame();
    }
    if (ui != nullptr) {
        ui->ShowVipProposalOrRewardIfNeeded();
        ui->ShowBonusGemsRewardIfNeeded();
    }
    if (midUIBehaviour != nullptr) midUIBehaviour->GoToEventsIfNeeded();
}

void GameBehaviour::WireLevelContent() {
    GameObject* content = _levelContent.Get();
    if (character != nullptr && content != nullptr) {
        character->InitReferences(content, content->GetComponentInChildren<CharacterRobotBehaviour>(true),
                                  content->GetComponentInChildren<LoadingSpotBehaviour>(true),
                                  content->GetComponentInChildren<FinalArenaBehaviour>(true),
                                  content->GetComponentInChildren<FightingSpotBehaviour>(true),
                                  content->GetComponentInChildren<BossRobotBehaviour>(true));
    }
    // Runs even without level content, so the character still learns the current mode.
    SetCharacterMode(_currentGameMode);

    if (startLineContainer != nullptr) _startLinePosition = startLineContainer->transform()->position();
    // A start line found below this object takes precedence over the container's position. The
    // positions are copied, so moving either line later does not affect the progress until the
    // next wiring.
    if (auto* start = gameObject()->GetComponentInChildren<StartLineBehaviour>(true)) {
        _startLinePosition = start->transform()->position();
    }
    if (content != nullptr) {
        if (auto* finish = content->GetComponentInChildren<FinishTriggerBehaviour>(true)) {
            _finishLinePosition = finish->transform()->position();
        }
    }
}

void GameBehaviour::ReportInterruptedGame() {
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    // The mode comes from the profile because _currentGameMode belongs to this fresh scene and
    // starts as Battle, whatever was being played before.
    const GameMode mode = profile.LastQuitWasDuringGameMode();
    const LevelAnalyticsValues v = AnalyticsValuesFor(mode);
    // OnApplicationPause stores progress only for modes that report it. For other modes the stored
    // number may stem from an earlier game, so 0 is sent.
    const float progress = RulesOf(mode).ReportsCourseProgress() ? profile.UnfinishedLevelProgress() : 0.0f;
    GameContext::Current().Analytics().LevelFinish(v.levelName, v.levelCount, v.levelNumber,
                                                   profile.UnfinishedLevelTimeSpent(), progress, v.levelLoop,
                                                   LevelResult::Leave, mode);
}

void GameBehaviour::InitializeColorTheme() {
    ApplyTheme(ThemeIndex(GameContext::Current().PlayerData().CurrentLevel(),
                          static_cast<int>(colorThemeConfigs.configs.size())),
               true);
}

void GameBehaviour::ApplyTheme(int themeIndex, bool withSkybox) {
    // Rejects the -1 that ThemeIndex gives for an empty list, leaving the current theme and sky
    // untouched.
    if (themeIndex < 0 || themeIndex >= static_cast<int>(colorThemeConfigs.configs.size())) return;
    _themeIndex = themeIndex;
    const ColorThemeConfig& theme = colorThemeConfigs.configs[static_cast<std::size_t>(themeIndex)];
    // The event modes pass false: they change the theme index and the background but keep the
    // present sky and fog.
    if (withSkybox) {
        RenderSettings::SetSkybox(ThemeMaterials::MakeSky(theme.skyboxMaterial, theme.name + " sky"));
        // Distance haze into the horizon's colour: only the far end of the run fades.
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(theme.skyboxMaterial.horizonColor);
        RenderSettings::SetFogStartDistance(kFogStart);
        RenderSettings::SetFogEndDistance(kFogEnd);
        // The UI takes the theme's own fog colour, which is a separate value from the horizon
        // colour used for the scene's fog.
        if (_uiBehaviour != nullptr) _uiBehaviour->ApplyFogColor(theme.fogColor);
    }
    if (backgroundBehaviour != nullptr) backgroundBehaviour->SetBackground(theme, _levelContent.Get());
}

// ---- start and end of a game

void GameBehaviour::OnLevelStarted() {
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    profile.SetNumberOfGameStarts(SaturatingAdd(profile.NumberOfGameStarts(), 1));
    _levelStarted = true;
    // The base for the time spent in the win, loss and pause handlers, which all subtract it from
    // the current time.
    _levelStartTime = Time::time();
    const LevelAnalyticsValues v = AnalyticsValuesFor(_currentGameMode);
    GameContext::Current().Analytics().LevelStarted(v.levelName, v.levelCount, v.levelNumber, v.levelLoop,
                                                    _currentGameMode);
    if (_uiBehaviour != nullptr) _uiBehaviour->ProcessLevelStarted();
}

void GameBehaviour::OnLevelCompleted() {
    // One result per game: a second report (a late trigger) must not book the level twice.
    if (_resultBooked) return;
    // Nothing in this class clears the flag again, so one controller instance books one result.
    _resultBooked = true;
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    if (_multiplierEarned > 1.0f) {
        // Read while _coinsMultiplied is still false, so this is the plain tally; afterwards the
        // multiplier would be applied twice.
        const int picked = coinsCollected();
        // OnCoinCollected has already paid the picked coins one by one, so only the difference is
        // added. 40 coins at 1.5 make 60, and 20 more are paid.
        const int extra = MultipliedCoins(_multiplierEarned, picked) - picked;
        profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), extra));
        if (missionsPopupBehaviour != nullptr)
            missionsPopupBehaviour->UpdateMissionProgress(extra, 0, 0, 0, 0, 0, 0, 0);
        // Set before bookWin runs, so that coinsCollected() gives the multiplied amount from there
        // on.
        _coinsMultiplied = true;
    }
    const float timeSpent = Time::time() - _levelStartTime;
    _isGameEnd = true;
    // Taken before bookWin receives the profile, so the event describes the level just played.
    const LevelAnalyticsValues v = AnalyticsValuesFor(_currentGameMode);
    AnalyticsManager& analytics = GameContext::Current().Analytics();
    analytics.LevelFinish(v.levelName, v.levelCount, v.levelNumber, timeSpent, 1.0f, v.levelLoop, LevelResult::Win,
                          _currentGameMode);
    RulesOf(_currentGameMode).bookWin(*this, profile, _uiBehaviour.Get());
}

void GameBehaviour::OnLevelFailed() {
    if (_resultBooked) return;
    const float timeSpent = Time::time() - _levelStartTime;
    // Set for a mode without a loss screen too, which stops OnApplicationPause from marking the
    // game as interrupted.
    _isGameEnd = true;
    const GameModeRules& rules = RulesOf(_currentGameMode);
    // A game that cannot be lost (a survival run) ends through LevelCompleted instead.
    _resultBooked = rules.showLoss != nullptr;
    // Leaves without analytics and with _resultBooked still false, so the LevelCompleted that
    // follows can book the result.
    if (rules.showLoss == nullptr) return;
    const LevelAnalyticsValues v = AnalyticsValuesFor(_currentGameMode);
    float progress = 0.0f;
    if (rules.ReportsCourseProgress()) progress = _levelProgress = CalculateProgress();
    GameContext::Current().Analytics().LevelFinish(v.levelName, v.levelCount, v.levelNumber, timeSpent, progress,
                                                   v.levelLoop, LevelResult::Lose, _currentGameMode);
    // showLoss is a pointer to a UIBehaviour method, so each mode can name its own loss screen;
    // the check above has ruled out null.
    if (UIBehaviour* ui = _uiBehaviour.Get()) (ui->*rules.showLoss)();
}

void GameBehaviour::OnCoinCollected() {
    // The character has counted the coin; the profile gets it at once.
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), 1));
    if (_uiBehaviour != nullptr) _uiBehaviour->UpdateCoinsBar();
}

// Ids are kept in the order of collection, repeats included.
void GameBehaviour::OnItemCollected(const std::string& itemId) { _itemsCollected.push_back(itemId); }

// Only remembered here, with a later value replacing an earlier one. It pays out in
// OnLevelCompleted, and only if above 1.
void GameBehaviour::OnMultiplierEarned(float multiplier) { _multiplierEarned = multiplier; }

void GameBehaviour::OnStoreItemMoved() {
    if (_uiBehaviour != nullptr) _uiBehaviour->HideCallToActionStore();
}

void GameBehaviour::OnMissionRewardReceived(RewardType type, int amount) {
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    switch (type) {
        case RewardType::Gems:
            profile.SetTotalGems(SaturatingAdd(profile.TotalGems(), amount));
            if (_uiBehaviour != nullptr) _uiBehaviour->UpdateGemsBar();
            break;
        case RewardType::Coins:
            profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), amount));
            if (_uiBehaviour != nullptr) _uiBehaviour->UpdateCoinsBar();
            break;
    }
}

void GameBehaviour::SetCharacterMode(GameMode mode) {
    if (character != nullptr) character->SetCurrentGameMode(mode);
}

// ---- game modes

void GameBehaviour::OnGameModeChanged(GameMode newMode) {
    // Announcing the mode already running must not run its entry method again; for an event mode
    // that would instantiate a second arena.
    if (newMode == _currentGameMode) return;
    // Stored before the entry method runs, because ActivateEventsMode passes _currentGameMode to
    // the character.
    _currentGameMode = newMode;
    (this->*RulesOf(newMode).enter)();
}

void GameBehaviour::ActivateBattleMode() {
    if (_levelContent != nullptr) _levelContent->SetActive(true);
    if (startLineContainer != nullptr) startLineContainer->SetActive(true);
    // Brings back the level's own sky, fog and background, which the other modes replace or hide.
    InitializeColorTheme();
    if (_pvpArena != nullptr && _pvpArena->activeSelf()) _pvpArena->SetActive(false);
    SetCharacterMode(GameMode::Battle);
}

void GameBehaviour::ActivatePvpMode() {
    if (_levelContent != nullptr) _levelContent->SetActive(false);
    if (startLineContainer != nullptr) startLineContainer->SetActive(false);
    // Only the sky comes from the second theme; _themeIndex is left alone, so currentTheme() still
    // names the theme applied before.
    if (colorThemeConfigs.configs.size() > 1) {
        const ColorThemeConfig& theme = colorThemeConfigs.configs[1];
        RenderSettings::SetSkybox(ThemeMaterials::MakeSky(theme.skyboxMaterial, theme.name + " sky"));
    }
    if (backgroundBehaviour != nullptr) backgroundBehaviour->HideBackground();

    // The arena is built on first entry and kept. ActivateBattleMode only hides it, and a later
    // entry shows the same object.
    if (_pvpArena == nullptr && pvpArenaTemplate && levelContentContainer != nullptr) {
        Transform* arena = Instantiate(pvpArenaTemplate, levelContentContainer->transform());
        if (arena != nullptr) _pvpArena = arena->gameObject();
    }
    // The arena has to exist before the fighters are gathered below, or its rivals would be
    // missing from the list.
    if (_pvpArena != nullptr) {
        _pvpArena->SetActive(true);
        Transform* t = _pvpArena->transform();
        t->SetPosition(t->position() - Vec3(0.0f, kPvpArenaDrop, 0.0f));
    }
    // Every fighter under the level controller: the player and the arena's rivals, with the
    // arena's rest points and centre.
    std::vector<CharacterBehaviour*> fighters = gameObject()->GetComponentsInChildren<CharacterBehaviour>(true);
    PvpArenaBehaviour* arena = _pvpArena != nullptr ? _pvpArena->GetComponent<PvpArenaBehaviour>() : nullptr;
    std::vector<RestPointBehaviour*> restPoints;
    PvpArenaCenterBehaviour* center = nullptr;
    if (_pvpArena != nullptr) {
        restPoints = _pvpArena->GetComponentsInChildren<RestPointBehaviour>(true);
        center = _pvpArena->GetComponentInChildren<PvpArenaCenterBehaviour>(true);
    }
    // Shuffled once per entry and then dealt by fighter index. With 3 names, fighters 1 and 4
    // share names[1]; the player's index uses up a turn although its name is not taken from the
    // list.
    const std::vector<std::string> names = BotNames(playerNames);
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        CharacterBehaviour* fighter = fighters[i];
        fighter->SetCurrentGameMode(GameMode::PvP);
        // Each fighter gets the complete list, itself included.
        fighter->InitReferencesForBot(fighters, restPoints, center, arena);
        // An arena without a PvpArenaBehaviour is passed as a bare transform instead.
        if (arena == nullptr && _pvpArena != nullptr) fighter->SetPvpArena(_pvpArena->transform());
        if (fighter->IsBot()) {
            // A list shorter than the arena lends its names again rather than leave a plate blank.
            const std::string name = names.empty() ? std::string(kFallbackBotName) : names[i % names.size()];
            // Drawn separately for each bot, so two bots may carry the same flag; without
            // countries the sprite name is empty.
            const std::string flag = countryConfigs.configs.empty()
                                         ? std::string()
                                         : countryConfigs
                                               .configs[static_cast<std::size_t>(
                                                   Random::Range(0, static_cast<int>(countryConfigs.configs.size())))]
                                               .flagSprite;
            fighter->ApplyNameAndFlag(name, flag);
        } else {
            fighter->ApplyNameAndFlag(kPlayerName, PlayerFlag());
        }
        // The plate draws what PlayerCountrySprite() reports, so it is asked only after the flag
        // has been handed over.
        if (GameObject* plate = fighter->hudContainer.Get()) {
            if (auto* drawn = plate->GetComponentInChildren<FlagUIBehaviour>(true))
                drawn->ShowFlag(fighter->PlayerCountrySprite(), countryConfigs);
        }
    }
    if (_pvpArena != nullptr) {
        if (auto* plates = _pvpArena->GetComponent<NamePlatesBehaviour>()) plates->SetFighters(fighters);
    }
}

std::string GameBehaviour::PlayerFlag() const {
    // Checked first because the fallback below takes front(), which is undefined on an empty list.
    if (countryConfigs.configs.empty()) return std::string();
    const CountryConfig* own = countryConfigs.FindByIsoCode(Device::Current().regionCode());
    return own != nullptr ? own->flagSprite : countryConfigs.configs.front().flagSprite;
}

void GameBehaviour::ActivateEventsSurvivalMode() {
    ActivateEventsMode(GameContext::Current().PlayerData().CurrentEventSurvivalNumber());
}

void GameBehaviour::ActivateEventsDontDieMode() {
    ActivateEventsMode(GameContext::Current().PlayerData().CurrentEventDontDieNumber());
}

void GameBehaviour::ActivateEventsMode(int counter) {
    const int themeIndex = EventThemeIndex(counter);
    // EventThemeIndex is never negative, so the upper bound is enough. Its largest entry is 14;
    // with fewer than 15 themes some counters keep the current theme.
    if (themeIndex < static_cast<int>(colorThemeConfigs.configs.size())) ApplyTheme(themeIndex, false);
    if (_mainCamera != nullptr) _mainCamera->SetFarClipPlane(kEventsFarClip);
    // The suit of the mannequin picked in the events lobby; a game started without the lobby
    // plays in a free mannequin's suit.
    EventSuits::Suit suit;
    if (const EventsLobbyUIBehaviour* lobby = eventsLobbyUIBehaviour.Get()) suit = lobby->GetSelectedSuit();
    // Covers both a missing lobby and a lobby that returned no first part.
    if (suit[0].empty()) suit = EventSuits::Free(&EventSuits::RandomDraw);
    // Both event modes use this one arena template, and it is placed even when there is no
    // character to play in it.
    if (eventsDontDieArenaTemplate) Instantiate(eventsDontDieArenaTemplate, transform());
    if (character == nullptr) return;
    character->gameObject()->SetActive(true);
    SetCharacterMode(_currentGameMode);
    character->ApplySpecificSuit(suit[0], suit[1], suit[2], suit[3], suit[4]);
    character->PrepareForEventsMode();
}

// ---- background and resume

void GameBehaviour::OnApplicationPause(bool pauseStatus) {
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    if (_levelStarted && !_isGameEnd) {
        // Set when the app goes away and cleared when it returns. It stays set only if the app
        // never came back, which is what OnLevelSceneLoaded looks for at the next load.
        profile.SetLastQuitWasDuringGameplay(pauseStatus);
        if (pauseStatus) {
            profile.SetLastQuitWasDuringGameMode(_currentGameMode);
            // The same rule decides in ReportInterruptedGame whether the stored progress is used.
            if (RulesOf(_currentGameMode).ReportsCourseProgress()) {
                _levelProgress = CalculateProgress();
                profile.SetUnfinishedLevelProgress(_levelProgress);
            }
            profile.SetUnfinishedLevelTimeSpent(Time::time() - _levelStartTime);
        }
    }
    if (!pauseStatus) {
        // Offered on return only while no game has started, so it does not cover a run.
        if (!_levelStarted && _uiBehaviour != nullptr) _uiBehaviour->ShowVipProposalOrRewardIfNeeded();
        return;
    }
    // Tests only that a game was started, so the cooldown also begins when the app is left after
    // the result.
    if (RulesOf(_currentGameMode).pauseStartsCooldown && _levelStarted)
        profile.SetPvPTimerStart(Clock::Current().UtcNow());
    // Comes last so that the interruption data and the cooldown start are part of the save; the
    // system may end a paused app without another call.
    profile.ForceSave();
}

}  // namespace kestrel
